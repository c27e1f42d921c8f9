"""The high-score file under Wine: the name dialog's save, and saves that cannot complete."""

import contextlib
import os
import resource
import shutil
import stat
import struct
import subprocess

from case_support import box_gone, case, check, high_score_file, program_copy, work_dir
from harness import (CMD_NEW_GAME, VKEY_ESCAPE, VKEY_LEFT, VKEY_RETURN, VKEY_RIGHT, VKEY_TAB,
                     VKEY_UP, WM_KEYDOWN, Driver, Glomper, HarnessError, windows_path)
from screens import GAME_OVER_BANNER

TEMPORARY = "HIGHSCORE.DAT.new"
# The message box that tells a problem with the table.
PROBLEM_BOX = "High Scores"


def steer_into_ghosts(column, row):
    """The key that takes the player from its start at (10, 14) to where the ghosts come out of
    their pen: left along row 14 to column 7, up until the wall at (7, 9), right until the wall
    at (13, 10); None where it is to keep going."""
    if row == 14 and column != 7:
        return VKEY_LEFT if column > 7 else VKEY_RIGHT
    if column == 7 and 10 < row <= 14:
        return VKEY_UP
    return VKEY_RIGHT if row == 10 else None


def lose_all_lives(glomper, atlas, seconds):
    """Starts a game and steers the player into the ghosts after every start, picture by
    picture, until the game-over banner comes up; whether it did within `seconds`. The keys
    are posted: the steering is not what is tested, and it must not wait for the focus."""
    glomper.command(CMD_NEW_GAME)
    sent = None

    def steered(frame):
        nonlocal sent
        place = atlas.player(frame)
        key = place and steer_into_ghosts(*place[:2])
        if key and key != sent:
            glomper.driver("post", WM_KEYDOWN, key, 0)
            sent = key
        return atlas.shows(frame, GAME_OVER_BANNER)

    return glomper.watch_until(steered, seconds) is not None


def enter_name(glomper, atlas, name, escape_first=False, saving=None):
    """Plays a game to its end and types the name into the "New Highscore" dialog, for real;
    returns once the program has handled the name (it answers a message only after that).
    `saving`, a context manager, is entered just before the Enter that saves and left after."""
    check(lose_all_lives(glomper, atlas, 60),
          "no game over within 60 s: the ghosts did not catch the player three times")
    driver = glomper.driver
    driver("box", "New Highscore")
    check(driver("box-class") == "#32770", f"the dialog is a {driver('box-class')}")
    # The focus starts on OK; Tab takes it to the name. Letter keys type small letters.
    driver("box-type", VKEY_TAB, *(ord(letter) for letter in name.upper()))
    if escape_first:
        driver("box-type", VKEY_ESCAPE)
        check(not box_gone(driver), "Esc closed the dialog")
    with saving or contextlib.nullcontext():
        driver("box-type", VKEY_RETURN)
        check(box_gone(driver), "Enter left the dialog open")
        check(glomper.command(12345) == 0, "an unknown command is not answered 0")


def close_problem_box(driver, *said):
    """Waits for the box that tells a problem with the table, checks it says each of `said`,
    and closes it with Enter."""
    controls = driver("box", PROBLEM_BOX)
    check(all(words in controls for words in said),
          f"the {PROBLEM_BOX!r} box says {controls}, not {said}")
    driver("box-type", VKEY_RETURN)
    check(box_gone(driver), f"Enter left the {PROBLEM_BOX!r} box open")


def table_rows(data):
    return [struct.unpack_from("<24sI", data, 28 * i) for i in range(10)]


def read(path):
    with open(path, "rb") as file:
        return file.read()


@case
def name_dialog(paths):
    """A game over with a score for the table (every score is one, beside an empty high-score
    file) opens the "New Highscore" dialog; Esc, pressed for real, leaves it open; a name typed
    for real and Enter close it and save the 280-byte file with that name and score on top."""
    folder = work_dir(paths, "name_dialog")
    copy = program_copy(os.path.join(folder, "program"), paths, b"")
    name = "winner"
    with Glomper(paths, exe=copy) as glomper:
        atlas = glomper.atlas(os.path.join(folder, "atlas.ppm"))
        glomper.one_to_one()
        enter_name(glomper, atlas, name, escape_first=True)
    saved = read(os.path.join(folder, "program", "HIGHSCORE.DAT"))
    check(len(saved) == 280, f"the high-score file has {len(saved)} bytes")
    rows = table_rows(saved)
    top_name, top_score = rows[0]
    print(f"saved a score of {top_score}")
    check(top_name.split(b"\0")[0] == name.encode(), f"the top row's name is {top_name}")
    check(top_score > 0 and top_score % 10 == 0, f"the top row's score is {top_score}")
    check(all(score == 0 for _, score in rows[1:]), f"the other rows are {rows[1:]}")


AS_ROOT = os.geteuid() == 0


def unwritable(path):
    """Makes a file or folder refuse every change. Wine run as root writes whatever root may:
    it ignores the read-only attribute and Unix permission bits alike, so as root the file gets
    the immutable attribute, which the kernel refuses even to root. An ordinary user's Wine keeps
    the permission bits."""
    if AS_ROOT:
        subprocess.run(["chattr", "+i", path], check=True)
    else:
        os.chmod(path, stat.S_IMODE(os.stat(path).st_mode) & ~0o222)


def writable(path):
    if AS_ROOT:
        subprocess.run(["chattr", "-i", path], check=True)
    else:
        os.chmod(path, stat.S_IMODE(os.stat(path).st_mode) | stat.S_IWUSR)


class ReadOnlyFile:
    name = "read-only file"
    # What the box says of the save.
    told = "could not be saved"

    def __init__(self, folder, glomper):
        self.file = os.path.join(folder, "HIGHSCORE.DAT")

    def __enter__(self):
        unwritable(self.file)

    def __exit__(self, *error):
        writable(self.file)


class ReadOnlyFolder(ReadOnlyFile):
    """The folder takes no new file; the old file in it stays writable."""
    name = "read-only folder"

    def __init__(self, folder, glomper):
        self.file = folder


class DirectoryInstead:
    """A directory named HIGHSCORE.DAT with a file in it, where the file was."""
    name = "directory named HIGHSCORE.DAT"
    # The save reads the table before it writes, and cannot.
    told = "was not saved"

    def __init__(self, folder, glomper):
        self.file = os.path.join(folder, "HIGHSCORE.DAT")
        self.aside = os.path.join(folder, "aside.dat")

    def __enter__(self):
        os.rename(self.file, self.aside)
        os.mkdir(self.file)
        with open(os.path.join(self.file, "keep"), "wb") as file:
            file.write(b"x")

    def __exit__(self, *error):
        check(read(os.path.join(self.file, "keep")) == b"x", "the directory's file changed")
        shutil.rmtree(self.file)
        os.rename(self.aside, self.file)


class WriteCutShort:
    """A file-size limit on the program's process cuts writes short after 100 bytes, as a full
    disk would. (Only around the save: it would cut short what Wine itself writes too.)"""
    name = "write cut short"
    told = "could not be saved"

    def __init__(self, folder, glomper):
        self.pid = glomper.unix_pid()

    def __enter__(self):
        self.old = resource.prlimit(self.pid, resource.RLIMIT_FSIZE)
        resource.prlimit(self.pid, resource.RLIMIT_FSIZE, (100, self.old[1]))

    def __exit__(self, *error):
        resource.prlimit(self.pid, resource.RLIMIT_FSIZE, self.old)


# An ordinary user's Wine replaces a read-only file by renaming onto it, as Windows does not, so
# a read-only file in a writable folder fails a save only as root.
FAILURES = [ReadOnlyFile] * AS_ROOT + [ReadOnlyFolder, DirectoryInstead, WriteCutShort]
# Ten rows of score 0, so that every game's score qualifies.
KEPT_TABLE = [(b"Kept %d" % i, 0) for i in range(10)]


@case(seconds=220)
def failed_saves(paths):
    """One program, one game after another, each ending in a name for the table. A save that
    cannot complete (a read-only file or folder, a directory named HIGHSCORE.DAT, a write cut
    short) leaves the file as it was and no temporary file behind, a message box says so after
    the name dialog, and the program goes on.
    The table in memory still takes each name: the last save, which can complete, writes them
    all, best first, over the kept rows."""
    if not AS_ROOT:
        print("not root: the read-only file is left out, the read-only folder is tried")
    folder = work_dir(paths, "failed_saves")
    program = os.path.join(folder, "program")
    before = high_score_file(KEPT_TABLE)
    copy = program_copy(program, paths, before)
    file = os.path.join(program, "HIGHSCORE.DAT")
    names = []
    with Glomper(paths, exe=copy) as glomper:
        atlas = glomper.atlas(os.path.join(folder, "atlas.ppm"))
        glomper.one_to_one()
        for number, failure in enumerate(FAILURES):
            names.append("failed" + "abcd"[number])
            try:
                enter_name(glomper, atlas, names[-1], saving=failure(program, glomper))
                close_problem_box(glomper.driver, failure.told)
            except (AssertionError, HarnessError) as error:
                raise AssertionError(f"{failure.name}: {error}") from error
            check(os.path.isfile(file) and read(file) == before,
                  f"{failure.name}: the high-score file changed")
            check(not os.path.exists(os.path.join(program, TEMPORARY)),
                  f"{failure.name}: the temporary file was left behind")
        names.append("saved")
        enter_name(glomper, atlas, names[-1])
    rows = table_rows(read(file))
    print("saved:", rows)
    scores = [score for _, score in rows]
    check(scores == sorted(scores, reverse=True), f"the saved table is not best first: {rows}")
    saved_names = [name.split(b"\0")[0].decode() for name, _ in rows]
    check(sorted(saved_names[: len(names)]) == sorted(names) and
          all(score > 0 for score in scores[: len(names)]),
          f"the saved table does not lead with the names {names}: {rows}")
    # Equal scores may change places as a better one moves past them.
    kept = [struct.unpack("<24sI", struct.pack("<24sI", *row)) for row in KEPT_TABLE]
    check(len(set(rows[len(names):])) == 10 - len(names) and set(rows[len(names):]) <= set(kept),
          f"the rows after the new names are not kept rows: {rows[len(names):]}")


@case
def unreadable_table(paths):
    """A table that is there but cannot be read (another program has it open and shares it with
    no one) is told in a message box naming it, the built-in table is shown, and the file stays
    exactly as it was, through a game and the program's end, with nothing left beside it."""
    folder = work_dir(paths, "unreadable_table")
    program = os.path.join(folder, "program")
    before = high_score_file(KEPT_TABLE)
    copy = program_copy(program, paths, before)
    file = os.path.join(program, "HIGHSCORE.DAT")
    holder = Driver(paths.wine_run, paths.driver)
    try:
        holder("hold", windows_path(file))
        with Glomper(paths, exe=copy) as glomper:
            close_problem_box(glomper.driver, "could not be read", "HIGHSCORE.DAT")
            holder("release")
            atlas = glomper.atlas(os.path.join(folder, "atlas.ppm"))
            glomper.one_to_one()
            check(lose_all_lives(glomper, atlas, 60), "no game over within 60 s")
            glomper.command(12345)
    finally:
        holder.close()
    check(read(file) == before, "the unreadable table was changed")
    check(os.listdir(program).count(TEMPORARY) == 0, "a temporary file was left beside it")
