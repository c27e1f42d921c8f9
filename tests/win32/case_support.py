"""What the cases share: their registry, checks, folders, program copies, high-score files and
the headless runner's frames."""

import os
import shutil
import struct
import subprocess
import time

from harness import CMD_NEW_GAME, CMD_PAUSE_GAME, HarnessError
from images import read_ppm
from screens import PAUSED_BANNER

# A case gives up before CTest's timeout would kill it, so that it still ends its Wine processes.
DEFAULT_SECONDS = 100
CASES = {}  # name: (function, seconds)


def case(function=None, *, seconds=DEFAULT_SECONDS):
    """Registers a case by its function's name; a case fails by raising."""
    def register(function):
        CASES[function.__name__] = (function, seconds)
        return function
    return register(function) if function else register


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def writable_again(path):
    """Takes the immutable attribute off everything below a path, in case a case that made a
    file unwritable (save_cases.py) was killed before it could."""
    if os.geteuid() == 0:
        subprocess.run(["chattr", "-R", "-i", path], capture_output=True)


def work_dir(paths, name):
    """A fresh directory for one case's files."""
    path = os.path.join(paths.work, name)
    if os.path.exists(path):
        writable_again(path)
        shutil.rmtree(path)
    os.makedirs(path)
    return path


def high_score_file(rows):
    """The program's 280-byte file of ten (name, score) rows."""
    return b"".join(struct.pack("<24sI", name, score) for name, score in rows)


def program_copy(folder, paths, table=None):
    """A copy of the program in a new folder, beside a high-score file of these bytes unless
    None; the copy's path."""
    os.makedirs(folder)
    shutil.copy(paths.exe, folder)
    if table is not None:
        with open(os.path.join(folder, "HIGHSCORE.DAT"), "wb") as file:
            file.write(table)
    return os.path.join(folder, "glomper.exe")


def headless_frame(paths, folder, script):
    """The back buffer of the headless runner after the script, run in the folder. The Windows
    build makes the host build's runner (tests/CMakeLists.txt): without it the case fails."""
    if not (paths.replay and os.path.isfile(paths.replay)):
        raise HarnessError(f"no host glomper-replay at '{paths.replay}': build the Windows "
                           "preset again, which builds it, or the native preset")
    subprocess.run([paths.replay], input=f"{script}\nframe headless.ppm\n", text=True,
                   cwd=folder, check=True)
    return read_ppm(os.path.join(folder, "headless.ppm"))


def paused_new_game(glomper, atlas):
    """New Game and Pause together: the first frame of a game, frozen, with the paused banner,
    shown pixel for pixel in a client area of the back buffer's size."""
    glomper.one_to_one()
    glomper.commands_together(CMD_NEW_GAME, CMD_PAUSE_GAME)
    # The banner comes with the first tick of the paused game.
    if not glomper.watch_until(lambda frame: atlas.shows(frame, PAUSED_BANNER), 10):
        raise AssertionError("no paused banner within 10 s of New Game and Pause")


def box_gone(driver, seconds=3):
    """Whether the box last found is gone within `seconds`."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        time.sleep(0.1)
        if driver("box-open") == "0":
            return True
    return False
