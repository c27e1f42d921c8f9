"""The Windows program's end-to-end cases: glomper.exe under Wine, driven and captured.

    python3 cases.py CASE --exe ... --driver ... --wine-run ... [--replay ...] [--objdump ...]

Exit code 0 passed, 1 failed, 77 skipped. A case is a function registered with @case; it
fails by raising.
"""

import argparse
import json
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import time
import traceback

import harness
from expected_resources import EXPECTED_RESOURCES
from harness import (CMD_ABOUT, CMD_EXIT, CMD_NEW_GAME, CMD_PAUSE_GAME, CMD_VERSION, IDCANCEL,
                     IDOK, VK_CONTROL, WM_COMMAND, Glomper, settle)
from images import differing_tiles, equal_fraction, read_ppm

SKIP = 77
# A case gives up before CTest's timeout would kill it, so that it still ends its Wine processes.
CASE_SECONDS = 100
CASES = {}


class Skip(Exception):
    pass


def case(function):
    CASES[function.__name__] = function
    return function


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def work_dir(paths, name):
    """A fresh directory for one case's files."""
    path = os.path.join(paths.work, name)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def paused_new_game(glomper):
    """New Game and Pause together: the first frame of a game, frozen, with the paused banner,
    shown pixel for pixel in a client area of the back buffer's size."""
    size = glomper.driver.numbers("resize", 400, 420)
    check(size == [400, 420], f"client area {size} after resizing to 400 by 420")
    glomper.commands_together(CMD_NEW_GAME, CMD_PAUSE_GAME)
    settle()


@case
def resources(paths):
    """Menu, accelerator, dialogs, atlas, icon and version, as Windows loads them from the exe."""
    driver = harness.Driver(paths.wine_run, paths.driver)
    try:
        found = json.loads(driver("resources", harness.windows_path(paths.exe)))
    finally:
        driver.close()
    for key, expected in EXPECTED_RESOURCES.items():
        check(found[key] == expected, f"{key}: expected\n  {expected}\nfound\n  {found[key]}")


@case
def imports(paths):
    """The exe needs no DLL but the system's: the C++ runtime is linked in."""
    dump = subprocess.run([paths.objdump, "-p", paths.exe], capture_output=True, text=True,
                          check=True).stdout
    dlls = [line.split(":")[1].strip().lower() for line in dump.splitlines() if "DLL Name:" in line]
    system = {"kernel32.dll", "user32.dll", "gdi32.dll", "winmm.dll", "msvcrt.dll", "ucrtbase.dll",
              "advapi32.dll", "shell32.dll", "comctl32.dll", "comdlg32.dll", "ole32.dll",
              "version.dll"}
    check({"user32.dll", "gdi32.dll", "winmm.dll"} <= set(dlls), f"an odd import list: {dlls}")
    foreign = [dll for dll in dlls if dll not in system and not dll.startswith("api-ms-win-")]
    check(not foreign, f"imports DLLs that are not the system's: {foreign}")


def formula_size(driver):
    """The outer size the program computes for a 400 by 420 client area from the frame metrics."""
    cx_border, cy_border, cx_dlg, cy_dlg, _, _, cy_caption, cy_menu = driver.numbers("metrics")
    return [400 + 4 * cx_border + 2 * cx_dlg,
            420 + cy_caption + cy_menu + 4 * cy_border + 2 * cy_dlg]


@case
def start(paths):
    """The window by its class at (100, 50) with the outer size of the frame-metrics formula and
    the client area that leaves; a black first picture, then the title screen; an unknown
    command answered 0 and changing nothing."""
    folder = work_dir(paths, "start")
    with Glomper(paths) as glomper:
        first = read_ppm(glomper.capture(os.path.join(folder, "first.ppm")))
        driver = glomper.driver
        left, top, *outer = driver.numbers("outer")
        check([left, top] == [100, 50], f"the window is at ({left}, {top})")
        check(outer == formula_size(driver), f"outer size {outer}, not {formula_size(driver)}")
        frame = driver.numbers("frame")
        client = driver.numbers("client")
        print(f"client area {client[0]} by {client[1]}")
        check(client == [outer[0] - frame[0], outer[1] - frame[1]],
              f"client area {client} in an outer size {outer} with a frame of {frame}")
        check([first.width, first.height] == client, "the capture is not the whole client area")
        check(first.is_black(), "the first picture is not black")
        check(driver.numbers("depth")[0] >= 24, "the display has under 24 bits a pixel")
        settle()
        title = read_ppm(glomper.capture(os.path.join(folder, "title.ppm")))
        check(not title.is_black(), "no title screen after the first ticks")
        check(glomper.command(12345) == 0, "an unknown command is not answered 0")
        check(driver.numbers("client") == client, "an unknown command changed the window")


CLOSINGS = {
    "menu Exit": lambda glomper: glomper.driver("post", WM_COMMAND, CMD_EXIT, 0),
    "Ctrl+Q": lambda glomper: glomper.driver("keys", VK_CONTROL, ord("Q")),
}


@case
def closing(paths):
    """"Exit" and Ctrl+Q each end the program with exit code 0."""
    for name, close in CLOSINGS.items():
        with Glomper(paths) as glomper:
            close(glomper)
            code = glomper.wait_for_exit()
            check(code == 0, f"{name}: exit code {code}")


@case
def resize(paths):
    """A window twice the size shows the same frame stretched to twice the size."""
    folder = work_dir(paths, "resize")
    with Glomper(paths) as glomper:
        paused_new_game(glomper)
        small = read_ppm(glomper.capture(os.path.join(folder, "small.ppm")))
        size = glomper.driver.numbers("resize", 800, 840)
        check(size == [800, 840], f"client area {size} after resizing to 800 by 840")
        settle()
        large = read_ppm(glomper.capture(os.path.join(folder, "large.ppm")))
    # The playfield only: the lives icons of the status strip animate.
    expected = small.crop(0, 0, 400, 400).scaled(2)
    alike = equal_fraction(large.crop(0, 0, 800, 800), expected)
    check(alike > 0.99, f"the enlarged playfield matches the doubled one in {alike:.1%} of pixels")


def high_score_file(top_score):
    names = [b"Far Away"] + [b"Filler %d" % row for row in range(1, 10)]
    scores = [top_score] + [100 * (10 - row) for row in range(1, 10)]
    return b"".join(struct.pack("<24sI", name, score) for name, score in zip(names, scores))


def shown_high_score(paths, exe, cwd, capture):
    """The status strip's high-score text of a paused new game."""
    with Glomper(paths, exe=exe, cwd=cwd) as glomper:
        paused_new_game(glomper)
        return read_ppm(glomper.capture(capture)).crop(0, 400, 160, 20)


@case
def other_directory(paths):
    """Started from another directory, the program still reads the high-score file beside it."""
    folder = work_dir(paths, "other_directory")
    with_file, without_file, elsewhere = (
        os.path.join(folder, name) for name in ("with", "without", "elsewhere"))
    for directory in (with_file, without_file, elsewhere):
        os.makedirs(directory)
    for directory in (with_file, without_file):
        shutil.copy(paths.exe, directory)
    with open(os.path.join(with_file, "HIGHSCORE.DAT"), "wb") as file:
        file.write(high_score_file(123456))
    copy = os.path.join(with_file, "glomper.exe")
    at_home = shown_high_score(paths, copy, with_file, os.path.join(folder, "home.ppm"))
    away = shown_high_score(paths, copy, elsewhere, os.path.join(folder, "away.ppm"))
    built_in = shown_high_score(paths, os.path.join(without_file, "glomper.exe"), without_file,
                                os.path.join(folder, "built_in.ppm"))
    check(at_home.pixels != built_in.pixels, "the high-score file beside the program was not read")
    check(away.pixels == at_home.pixels, "started elsewhere, the program missed the file beside it")


@case
def headless_match(paths):
    """The first frame of a paused new game is, tile for tile, the headless runner's frame."""
    if not (paths.replay and os.path.isfile(paths.replay)):
        raise Skip(f"no native glomper-replay at '{paths.replay}': build the native preset first")
    folder = work_dir(paths, "headless_match")
    script = f"command new\ncommand pause\ntick\nframe {os.path.join(folder, 'headless.ppm')}\n"
    subprocess.run([paths.replay], input=script, text=True, cwd=folder, check=True)
    with Glomper(paths) as glomper:
        paused_new_game(glomper)
        shown = read_ppm(glomper.capture(os.path.join(folder, "windows.ppm")))
    headless = read_ppm(os.path.join(folder, "headless.ppm"))
    tiles = differing_tiles(shown, headless, 20, 20)
    check(not tiles, f"{len(tiles)} playfield tiles differ from the headless frame: {tiles[:8]}")


# The build date as "Mmm dd yyyy" with a space before a single-digit day, the time "hh:mm:ss".
VERSION_TEXT = re.compile(r"A Glomper Clone for Windows\nCompiled on "
                          r"([A-Z][a-z]{2} [ 123]\d \d{4}) at ([0-2]\d:[0-5]\d:[0-5]\d)")


def box_closes(driver, command):
    """Whether the box ends within a second of being given a command (as the dialog manager
    turns Enter into IDOK and Esc into IDCANCEL)."""
    driver("box-post", WM_COMMAND, command, 0)
    for _ in range(10):
        settle(1)
        if driver("box-open") == "0":
            return True
    return False


@case
def info_boxes(paths):
    """Help > Version shows when the program was built; Help > About shows its texts, refuses
    Cancel (Esc) and ends with OK; the game goes on underneath."""
    folder = work_dir(paths, "info_boxes")
    with Glomper(paths) as glomper:
        driver = glomper.driver
        driver("post", WM_COMMAND, CMD_VERSION, 0)
        texts = [text for _, _, text in json.loads(driver("box", "Version Details"))]
        stamps = [VERSION_TEXT.fullmatch(text) for text in texts if VERSION_TEXT.fullmatch(text)]
        check(stamps, f"no build stamp among the version box's texts {texts}")
        built = time.mktime(time.strptime(" ".join(stamps[0].groups()), "%b %d %Y %H:%M:%S"))
        check(built <= os.path.getmtime(paths.exe) + 60, "the build stamp is after the build")
        check(box_closes(driver, IDOK), "OK left the version box open")

        driver("post", WM_COMMAND, CMD_ABOUT, 0)
        controls = json.loads(driver("box", "About Glomper"))
        template = EXPECTED_RESOURCES["dialogs"]["IDD_ABOUT"]
        wanted = [control["text"] for control in template["controls"]]
        shown = [text for _, _, text in controls]
        check(shown == wanted, f"the About box shows {shown}")
        before = read_ppm(glomper.capture(os.path.join(folder, "before.ppm")))
        check(not box_closes(driver, IDCANCEL), "Cancel closed the About box")
        after = read_ppm(glomper.capture(os.path.join(folder, "after.ppm")))
        check(before.pixels != after.pixels, "the game stood still under the About box")
        check(box_closes(driver, IDOK), "OK left the About box open")


def parse_paths(arguments):
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    for option in ("exe", "driver", "wine-run", "work"):
        parser.add_argument(f"--{option}", required=True)
    parser.add_argument("--replay", default="")
    parser.add_argument("--objdump", default="objdump")
    return parser.parse_args(arguments)


def main(arguments):
    paths = parse_paths(arguments)
    # Wine's windows need a display: without one, the case runs on a virtual display of its own.
    if not os.environ.get("DISPLAY") and shutil.which("xvfb-run"):
        screen = "-screen 0 1280x1024x24"
        return subprocess.call(["xvfb-run", "-a", "-s", screen, sys.executable, __file__,
                                *arguments])
    def give_up(*_):
        raise harness.HarnessError(f"the case took more than {CASE_SECONDS} s")

    signal.signal(signal.SIGALRM, give_up)
    signal.alarm(CASE_SECONDS)
    try:
        CASES[paths.case](paths)
    except Skip as skip:
        print(f"skipped: {skip}")
        return SKIP
    except Exception:
        traceback.print_exc()
        return 1
    print(f"{paths.case}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
