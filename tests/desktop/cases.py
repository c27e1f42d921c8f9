"""The desktop program end to end: real window, real X input, real audio output to a file.

    python3 cases.py CASE --glomper ... --replay ... --close-window ... --media ... --work ...
                          --build ...

Each case runs on an X server of its own, started with xvfb-run -a. Exit code 0 passed, 1 failed.
"""

import argparse
import os
import subprocess
import sys
import time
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
    """Runs this script again under xvfb-run -a; a server that fails to start (two runs picking
    the same free display) is tried again."""
    screen = SCREENS.get(arguments.case, DEFAULT_SCREEN)
    started = os.path.join(arguments.work, f"{arguments.case}.started")
    for _ in range(3):
        if os.path.exists(started):
            os.remove(started)
        result = subprocess.run(["xvfb-run", "-a", "-s", f"-screen 0 {screen}x24 -nolisten tcp",
                                 sys.executable, __file__, *sys.argv[1:]],
                                env={**os.environ, INNER: started})
        if result.returncode == 0 or os.path.exists(started):
            return result.returncode
        time.sleep(1)
    return 1

def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    for option in ("--glomper", "--replay", "--close-window", "--media", "--work", "--build"):
        parser.add_argument(option, required=True)
    arguments = parser.parse_args()
    os.makedirs(arguments.work, exist_ok=True)
    if INNER not in os.environ:
        return run_on_own_display(arguments)
    with open(os.environ[INNER], "w"):
        pass
    try:
        CASES[arguments.case](arguments)
    except (CaseFailure, subprocess.SubprocessError):
        traceback.print_exc()
        return 1
    return 0

if __name__ == "__main__":
    sys.exit(main())
