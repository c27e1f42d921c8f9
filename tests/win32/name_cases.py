"""The "New Highscore" dialog's text under Wine: what it takes, and what it shows the next time."""

import json
import os
import string

from case_support import box_gone, case, check, high_score_file, program_copy, work_dir
from harness import IDC_ENTRY_NAME, VKEY_RETURN, VKEY_TAB, Glomper
from save_cases import lose_all_lives, read, table_rows

# The most the dialog takes of a name (its buffer holds one more, for the NUL), and the most a
# row of the file holds.
NAME_BOX_LIMIT = 78
FILE_NAME_LIMIT = 23
# A name longer than the dialog takes, in letters that show where it was cut.
LONG_NAME = (string.ascii_lowercase * 4)[:NAME_BOX_LIMIT + 12]


def open_name_box(glomper, atlas):
    """Plays a game to its end; the text the "New Highscore" dialog opens with."""
    check(lose_all_lives(glomper, atlas, 60), "no game over within 60 s")
    glomper.driver("box", "New Highscore")
    return json.loads(glomper.driver("box-text", IDC_ENTRY_NAME))


def close_name_box(glomper, *keys):
    """Types the keys into the dialog, for real, then Enter; returns once the program has handled
    the name (it answers a message only after that)."""
    glomper.driver("box-type", *keys, VKEY_RETURN)
    check(box_gone(glomper.driver), "Enter left the dialog open")
    check(glomper.command(12345) == 0, "an unknown command is not answered 0")


@case(seconds=160)
def long_name(paths):
    """Two games, each ending in the name dialog. A name typed longer than the dialog takes is
    kept to its first 78 characters: the second dialog opens with exactly those, and the file
    holds as much of them as a row has room for."""
    folder = work_dir(paths, "long_name")
    program = os.path.join(folder, "program")
    copy = program_copy(program, paths, high_score_file([(b"", 0)] * 10))
    with Glomper(paths, exe=copy) as glomper:
        atlas = glomper.atlas(os.path.join(folder, "atlas.ppm"))
        glomper.one_to_one()
        open_name_box(glomper, atlas)
        # The focus starts on OK; Tab takes it to the name, selecting what is there. Letter keys
        # type small letters.
        close_name_box(glomper, VKEY_TAB, *(ord(letter) for letter in LONG_NAME.upper()))
        shown = open_name_box(glomper, atlas)
        close_name_box(glomper)
    kept = LONG_NAME[:NAME_BOX_LIMIT]
    check(shown == kept, f"the second dialog opened with {len(shown)} characters {shown!r}, not "
          f"the first {NAME_BOX_LIMIT} of the name typed before")
    names = [name.split(b"\0")[0] for name, _ in table_rows(read(os.path.join(program,
                                                                           "HIGHSCORE.DAT")))]
    check(names[:2] == [kept[:FILE_NAME_LIMIT].encode()] * 2,
          f"the file's first rows hold the names {names[:2]}")
