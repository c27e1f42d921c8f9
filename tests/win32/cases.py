"""The Windows program's end-to-end cases: glomper.exe under Wine, driven and captured.

    python3 cases.py CASE --exe ... --driver ... --wine-run ... [--replay ...] [--objdump ...]

Exit code 0 passed, 1 failed. The cases here are the window's and the input's; the attract
screens' are in attract_cases.py, the high-score file's in save_cases.py. Time is counted in
the program's ticks, or in the tick count it runs on, so that a loaded machine only makes a
case slower; text is compared with text drawn here by the same fonts, so that no case depends
on which fonts Wine finds.
"""

import argparse
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import time
import traceback

import attract_cases
import harness
import name_cases
import save_cases
import trace_cases
from case_support import (CASES, box_gone, case, check, headless_frame, high_score_file,
                          paused_new_game, program_copy, work_dir)
from expected_resources import EXPECTED_RESOURCES
from harness import (CMD_ABOUT, CMD_EXIT, CMD_NEW_GAME, CMD_PAUSE_GAME, CMD_VERSION, IDCANCEL,
                     IDOK, VKEY_CONTROL, VKEY_DOWN, VKEY_LEFT, WM_COMMAND, Glomper)
from images import TILE, black, differing_tiles, equal_fraction, grid, read_ppm, tile_sum, write_ppm
from screens import PAUSED_BANNER

# The modules whose cases register beside these.
CASE_MODULES = (attract_cases, name_cases, save_cases, trace_cases)
# The ticks each look at a running or paused game takes: enough for a ghost to move.
JUDGED_TICKS = 4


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
    """The exe needs no DLL but the system's: the C++ runtime is linked in. winmm.dll, which the
    system does not always take from its own folder, is loaded from there at run time instead."""
    dump = subprocess.run([paths.objdump, "-p", paths.exe], capture_output=True, text=True,
                          check=True).stdout
    dlls = [line.split(":")[1].strip().lower() for line in dump.splitlines() if "DLL Name:" in line]
    system = {"kernel32.dll", "user32.dll", "gdi32.dll", "winmm.dll", "msvcrt.dll", "ucrtbase.dll",
              "advapi32.dll", "shell32.dll", "comctl32.dll", "comdlg32.dll", "ole32.dll",
              "version.dll"}
    check({"user32.dll", "gdi32.dll"} <= set(dlls), f"an odd import list: {dlls}")
    check("winmm.dll" not in dlls, "winmm.dll is imported, so a copy beside the exe is loaded")
    foreign = [dll for dll in dlls if dll not in system and not dll.startswith("api-ms-win-")]
    check(not foreign, f"imports DLLs that are not the system's: {foreign}")


@case
def planted_winmm(paths):
    """With Windows' own order of looking for a DLL (the program's folder before the system's),
    a winmm.dll planted beside the program is never loaded: the music and the effects come from
    the system's, as the trace of its calls shows."""
    folder = work_dir(paths, "planted_winmm")
    copy = program_copy(os.path.join(folder, "program"), paths)
    program = os.path.dirname(copy)
    shutil.copy(paths.planted, os.path.join(program, "winmm.dll"))
    for name in ("INTRO.MID",):
        shutil.copy(os.path.join(os.path.dirname(paths.exe), name), program)
    trace = os.path.join(folder, "wine.trace")
    os.environ["GLOMPER_WINEDLLOVERRIDES"] = "winmm=n,b"
    try:
        with Glomper(paths, exe=copy, trace=("+loaddll,+mci", trace)) as glomper:
            glomper.watch(10, 20)
    finally:
        del os.environ["GLOMPER_WINEDLLOVERRIDES"]
    with open(trace, "rb") as log:
        text = log.read().decode("latin-1")
    check(not os.path.exists(os.path.join(program, "planted-winmm-loaded")),
          "the winmm.dll beside the program was loaded")
    check("winmm" in text.lower() and "INTRO.MID" in text,
          "the system's winmm.dll did not open the music")


@case
def start(paths):
    """The window by its class at (100, 50) with a first client area of exactly 400 by 420
    inside its real frame; a black first picture, then drawn ones; an unknown command answered
    0 and changing nothing."""
    folder = work_dir(paths, "start")
    with Glomper(paths) as glomper:
        first = glomper.picture(os.path.join(folder, "first.ppm"))
        driver = glomper.driver
        left, top, *outer = driver.numbers("outer")
        check([left, top] == [100, 50], f"the window is at ({left}, {top})")
        frame = driver.numbers("frame")
        client = driver.numbers("client")
        check(client == [400, 420], f"the first client area is {client[0]} by {client[1]}")
        check(client == [outer[0] - frame[0], outer[1] - frame[1]],
              f"client area {client} in an outer size {outer} with a frame of {frame}")
        check([first.width, first.height] == client, "the capture is not the whole client area")
        check(first.is_black(), "the first picture is not black")
        check(driver.numbers("depth")[0] >= 24, "the display has under 24 bits a pixel")
        blank = tile_sum(black(20, 20), 0, 0)
        drawn = glomper.watch_until(lambda shown: any(sum != blank for sum in shown.sums), 10)
        check(drawn, "the picture stayed black for 10 s")
        check(glomper.command(12345) == 0, "an unknown command is not answered 0")
        check(driver.numbers("client") == client, "an unknown command changed the window")


CLOSINGS = {
    "menu Exit": lambda glomper: glomper.driver("post", WM_COMMAND, CMD_EXIT, 0),
    "Ctrl+Q": lambda glomper: glomper.driver("keys", VKEY_CONTROL, ord("Q")),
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
        paused_new_game(glomper, glomper.atlas(os.path.join(folder, "atlas.ppm")))
        small = glomper.picture(os.path.join(folder, "small.ppm"))
        size = glomper.driver.numbers("resize", 800, 840)
        check(size == [800, 840], f"client area {size} after resizing to 800 by 840")
        # Two pictures later at least one tick has drawn at the new size.
        glomper.watch(2, 10)
        large = glomper.picture(os.path.join(folder, "large.ppm"))
    # The playfield only: the lives icons of the status strip animate.
    expected = small.crop(0, 0, 400, 400).scaled(2)
    alike = equal_fraction(large.crop(0, 0, 800, 800), expected)
    check(alike > 0.99, f"the enlarged playfield matches the doubled one in {alike:.1%} of pixels")


# Left of the lives icons, the status strip has only its two texts: the score from x 160 and
# the high score from x 10, at the strip's top, y 400.
STRIP_TEXTS = (0, 400, 340, 20)


def shown_status_texts(paths, exe, cwd, folder, name):
    """The status strip's texts of a paused new game, and the strip the program should show
    with the high score of the built-in table, drawn with this Wine's fonts."""
    with Glomper(paths, exe=exe, cwd=cwd) as glomper:
        paused_new_game(glomper, glomper.atlas(os.path.join(folder, "atlas.ppm")))
        shown = glomper.picture(os.path.join(folder, f"{name}.ppm")).crop(*STRIP_TEXTS)
        expected = {}
        for high in (123456, 5000):
            path = os.path.join(folder, f"strip_{high}.ppm")
            glomper.texts(write_ppm(black(340, 20), path), path,
                          [(160, 0, b"SCORE:000000"), (10, 0, b"HIGH:%06d" % high)])
            expected[high] = read_ppm(path)
    return shown, expected


@case
def other_directory(paths):
    """Started from another directory, the program still reads the high-score file beside it:
    its status strip shows the file's best score, as with the file in the current directory,
    and not the built-in table's."""
    folder = work_dir(paths, "other_directory")
    elsewhere = os.path.join(folder, "elsewhere")
    os.makedirs(elsewhere)
    rows = [(b"Far Away", 123456)] + [(b"Filler %d" % i, 100 * (10 - i)) for i in range(1, 10)]
    copy = program_copy(os.path.join(folder, "with"), paths, high_score_file(rows))
    built_in_copy = program_copy(os.path.join(folder, "without"), paths)
    runs = [("at home", copy, os.path.dirname(copy), 123456),
            ("started elsewhere", copy, elsewhere, 123456),
            ("without a file", built_in_copy, os.path.dirname(built_in_copy), 5000)]
    for name, exe, cwd, high in runs:
        shown, expected = shown_status_texts(paths, exe, cwd, folder, name.replace(" ", "_"))
        for other, picture in expected.items():
            check((shown.pixels == picture.pixels) == (other == high),
                  f"{name}: the status strip {'does not show' if other == high else 'shows'} "
                  f"the high score {other}")


@case
def headless_match(paths):
    """The first frame of a paused new game is, tile for tile, the headless runner's frame."""
    folder = work_dir(paths, "headless_match")
    headless = headless_frame(paths, folder, "command new\ncommand pause\ntick")
    with Glomper(paths) as glomper:
        paused_new_game(glomper, glomper.atlas(os.path.join(folder, "atlas.ppm")))
        shown = glomper.picture(os.path.join(folder, "windows.ppm"))
    tiles = differing_tiles(shown, headless, grid(20, 20))
    check(not tiles, f"{len(tiles)} playfield tiles differ from the headless frame: {tiles[:8]}")


# The build date as "Mmm dd yyyy" with a space before a single-digit day, the time "hh:mm:ss".
VERSION_TEXT = re.compile(r"A Glomper Clone for Windows\nCompiled on "
                          r"([A-Z][a-z]{2} [ 123]\d \d{4}) at ([0-2]\d:[0-5]\d:[0-5]\d)")


def box_closes(driver, command):
    """Whether the box ends soon after being given a command (as the dialog manager turns
    Enter into IDOK and Esc into IDCANCEL)."""
    driver("box-post", WM_COMMAND, command, 0)
    return box_gone(driver)


@case
def info_boxes(paths):
    """Help > Version shows when the program was built; Help > About shows its texts, refuses
    Cancel (Esc) and ends with OK; the game goes on underneath."""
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
        check(not box_closes(driver, IDCANCEL), "Cancel closed the About box")
        # The stars move on every tick.
        moving = glomper.watch(3, 10)
        check(len(moving) == 3, f"{len(moving)} new pictures under the About box in 10 s")
        check(box_closes(driver, IDOK), "OK left the About box open")


def follow_player(glomper, atlas, trail, until):
    """Adds the player's (column, row, facing) to the trail whenever it changes, picture by
    picture, until it is `until` (or 10 s have passed)."""
    def followed(frame):
        place = atlas.player(frame)
        if place and trail[-1:] != [place]:
            trail.append(place)
        return place == until

    glomper.watch_until(followed, 10)


@case
def arrow_moves(paths):
    """After New Game the player waits at (10, 14) facing left; an arrow key, pressed for real,
    turns it and moves it that way: Down to (10, 15), then Left along row 15 to (8, 15). It
    takes a few ticks, too few for a ghost to come out of the pen and round to the player."""
    folder = work_dir(paths, "arrow_moves")
    with Glomper(paths) as glomper:
        atlas = glomper.atlas(os.path.join(folder, "atlas.ppm"))
        glomper.one_to_one()
        glomper.command(CMD_NEW_GAME)
        trail = []
        for frame in glomper.watch(JUDGED_TICKS, 10):
            place = atlas.player(frame)
            if place and trail[-1:] != [place]:
                trail.append(place)
        for key, place in ((VKEY_DOWN, (10, 15, "down")), (VKEY_LEFT, (8, 15, "left"))):
            glomper.driver("keys", key)
            follow_player(glomper, atlas, trail, until=place)
    expected = [(10, 14, "left"), (10, 15, "down"), (9, 15, "left"), (8, 15, "left")]
    check(trail == expected, f"the player went {trail}, not {expected}")


# The death sequence's first tile; its five frames take 250 ms each.
TILE_DEATH_FIRST = 16


@case
def key_during_death(paths):
    """A key pressed for real while the death frames play (the tick holds the thread for them)
    is not lost: it waits in the queue and steers the player once the sequence is over, from the
    start cell it was put back on."""
    folder = work_dir(paths, "key_during_death")
    with Glomper(paths) as glomper:
        atlas = glomper.atlas(os.path.join(folder, "atlas.ppm"))
        glomper.one_to_one()
        glomper.command(CMD_NEW_GAME)
        dying = glomper.watch_until(
            lambda frame: atlas.shows_any(frame, [(TILE * column, TILE * row, TILE_DEATH_FIRST)
                                                  for column in range(20) for row in range(20)]),
            60)
        check(dying is not None, "the ghosts did not catch the player standing still in 60 s")
        glomper.driver("keys", VKEY_DOWN)
        trail = []
        follow_player(glomper, atlas, trail, until=(10, 15, "down"))
    # The picture of the start cell may come and go between two looks.
    check(trail in ([(10, 14, "left"), (10, 15, "down")], [(10, 15, "down")]),
          f"after the death the player went {trail}, not from (10, 14) down to (10, 15)")


def running_or_paused(glomper, atlas):
    """Judged by the pictures of some ticks, after two ticks for the last step to take effect:
    "running" when the playfield changes and no paused banner shows, "paused" when it stands
    still under the banner, else None. (The lives icons of the status strip animate even while
    the game is paused, so that every tick brings a new picture.)"""
    frames = glomper.watch(2 + JUDGED_TICKS, 10)[-JUDGED_TICKS:]
    if len(frames) < JUDGED_TICKS:
        return None
    still = all(frame.playfield() == frames[0].playfield() for frame in frames)
    banners = [atlas.shows(frame, PAUSED_BANNER) for frame in frames]
    if still and all(banners):
        return "paused"
    if not still and not any(banners):
        return "running"
    return None


@case
def deactivation_pauses(paths):
    """A running game pauses when another window takes the activation (a real switch to a
    window of the driver's); switching back leaves it paused; Pause Game resumes it."""
    folder = work_dir(paths, "deactivation_pauses")
    with Glomper(paths) as glomper:
        atlas = glomper.atlas(os.path.join(folder, "atlas.ppm"))
        glomper.one_to_one()
        glomper.driver("activate")
        glomper.command(CMD_NEW_GAME)
        steps = [("New Game", lambda: None, "running"),
                 ("switching away", lambda: glomper.driver("activate-other"), "paused"),
                 ("switching back", lambda: glomper.driver("activate"), "paused"),
                 ("Pause Game", lambda: glomper.command(CMD_PAUSE_GAME), "running")]
        for name, step, expected in steps:
            step()
            shown = running_or_paused(glomper, atlas)
            check(shown == expected, f"after {name} the game is {shown or 'in neither state'}, "
                  f"not {expected}")


def parse_paths(arguments):
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    for option in ("exe", "driver", "wine-run", "work"):
        parser.add_argument(f"--{option}", required=True)
    parser.add_argument("--replay", default="")
    parser.add_argument("--objdump", default="objdump")
    parser.add_argument("--planted", default="")
    return parser.parse_args(arguments)


def main(arguments):
    paths = parse_paths(arguments)
    # Wine's windows need a display: without one, the case runs on a virtual display of its own.
    if not os.environ.get("DISPLAY") and shutil.which("xvfb-run"):
        screen = "-screen 0 1280x1024x24"
        return subprocess.call(["xvfb-run", "-a", "-s", screen, sys.executable, __file__,
                                *arguments])
    function, seconds = CASES[paths.case]

    def give_up(*_):
        raise harness.HarnessError(f"the case took more than {seconds} s")

    signal.signal(signal.SIGALRM, give_up)
    signal.alarm(seconds)
    try:
        function(paths)
    except Exception:
        traceback.print_exc()
        return 1
    print(f"{paths.case}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
