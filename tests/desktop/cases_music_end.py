"""The end of a piece of music, told once."""

import os

from harness import Glomper, check
from steps import case, fresh, short_intro_copy, wait_for_audio


@case
def piece_ends_once(paths):
    """A piece that has ended is told once: while no tick starts it again, the sound goes on for
    a second and the program tells of no other end."""
    work = fresh(paths, "piece_ends_once")
    program = short_intro_copy(paths, os.path.join(work, "short"))
    glomper = Glomper(paths, work, ["--scale", "1"], program=program)
    try:
        glomper.tick(1)
        glomper.wait_for("music ended", 10)
        after = glomper.mark()
        wait_for_audio(glomper, 1)
        again = [line for line in glomper.said_since(after) if line == "music ended"]
        check(not again, f"the end of the piece was told {len(again)} more times")
    finally:
        glomper.stop()
