"""The desktop program end to end: real window, real X input, real audio output to a file.

    python3 cases.py CASE --glomper ... --replay ... --close-window ... --media ... --work ...
                          --build ...

Each case runs on an X server of its own, which picks a free display itself. Exit code 0 passed, 1 failed.
"""

import argparse
import os
import subprocess
import sys
import traceback

import cases_controller  # noqa: F401 (each module registers its cases)
import cases_input  # noqa: F401
import cases_install  # noqa: F401
import cases_music_end  # noqa: F401
import cases_pictures  # noqa: F401
import cases_replays  # noqa: F401
import cases_scores  # noqa: F401
import cases_settings  # noqa: F401
import cases_sound  # noqa: F401
import cases_sound_loop  # noqa: F401
import cases_store  # noqa: F401
import cases_waits  # noqa: F401
import cases_window_events  # noqa: F401
from harness import CaseFailure
from steps import CASES

# The screen of each case's X server; 2x needs room for 800 by 840.
SCREENS = {"small_screen": "800x600", "big_screen": "3840x2160"}
DEFAULT_SCREEN = "1280x1024"
INNER = "GLOMPER_DESKTOP_CASE_INNER"


def run_on_own_display(arguments):
    """Runs this script again on an X server of its own. The server picks its display itself
    (-displayfd), so that two cases started at once never share one: a window managed by
    another case's window manager is never mapped once that case ends."""
    screen = SCREENS.get(arguments.case, DEFAULT_SCREEN)
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                               f"{screen}x24", "-nolisten", "tcp"], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as told:
        display = told.readline().strip()
    try:
        if not display:
            print("the X server did not start", file=sys.stderr)
            return 1
        environment = {**os.environ, "DISPLAY": f":{display}", INNER: "1"}
        environment.pop("XAUTHORITY", None)
        return subprocess.run([sys.executable, __file__, *sys.argv[1:]],
                              env=environment).returncode
    finally:
        server.terminate()
        server.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    for option in ("--glomper", "--replay", "--close-window", "--media", "--work", "--build"):
        parser.add_argument(option, required=True)
    arguments = parser.parse_args()
    os.makedirs(arguments.work, exist_ok=True)
    if INNER not in os.environ:
        return run_on_own_display(arguments)
    try:
        CASES[arguments.case](arguments)
    except (CaseFailure, subprocess.SubprocessError):
        traceback.print_exc()
        return 1
    return 0

if __name__ == "__main__":
    sys.exit(main())
