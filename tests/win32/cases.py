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
                     IDOK, VK_CONTROL, VK_DOWN, VK_ESCAPE, VK_LEFT, VK_RETURN, VK_RIGHT, VK_TAB,
                     VK_UP, WM_COMMAND, WM_KEYDOWN, Glomper, settle)
from images import differing_tiles, equal_fraction, grid, read_ppm
from screens import GAME_OVER_BANNER, PAUSED_BANNER, TABLE, steady_text, table_row, within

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
    glomper.one_to_one()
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


@case
def start(paths):
    """The window by its class at (100, 50) with a first client area of exactly 400 by 420
    inside its real frame; a black first picture, then the title screen; an unknown command
    answered 0 and changing nothing."""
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
        settle()
        title = glomper.picture(os.path.join(folder, "title.ppm"))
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
        small = glomper.picture(os.path.join(folder, "small.ppm"))
        size = glomper.driver.numbers("resize", 800, 840)
        check(size == [800, 840], f"client area {size} after resizing to 800 by 840")
        settle()
        large = glomper.picture(os.path.join(folder, "large.ppm"))
    # The playfield only: the lives icons of the status strip animate.
    expected = small.crop(0, 0, 400, 400).scaled(2)
    alike = equal_fraction(large.crop(0, 0, 800, 800), expected)
    check(alike > 0.99, f"the enlarged playfield matches the doubled one in {alike:.1%} of pixels")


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


def shown_high_score(paths, exe, cwd, capture):
    """The status strip's high-score text of a paused new game."""
    with Glomper(paths, exe=exe, cwd=cwd) as glomper:
        paused_new_game(glomper)
        return glomper.picture(capture).crop(0, 400, 160, 20)


@case
def other_directory(paths):
    """Started from another directory, the program still reads the high-score file beside it."""
    folder = work_dir(paths, "other_directory")
    elsewhere = os.path.join(folder, "elsewhere")
    os.makedirs(elsewhere)
    rows = [(b"Far Away", 123456)] + [(b"Filler %d" % i, 100 * (10 - i)) for i in range(1, 10)]
    copy = program_copy(os.path.join(folder, "with"), paths, high_score_file(rows))
    built_in_copy = program_copy(os.path.join(folder, "without"), paths)
    at_home = shown_high_score(paths, copy, os.path.dirname(copy),
                               os.path.join(folder, "home.ppm"))
    away = shown_high_score(paths, copy, elsewhere, os.path.join(folder, "away.ppm"))
    built_in = shown_high_score(paths, built_in_copy, os.path.dirname(built_in_copy),
                                os.path.join(folder, "built_in.ppm"))
    check(at_home.pixels != built_in.pixels, "the high-score file beside the program was not read")
    check(away.pixels == at_home.pixels, "started elsewhere, the program missed the file beside it")


def headless_frame(paths, folder, script):
    """The back buffer of the headless runner after the script, run in the folder."""
    if not (paths.replay and os.path.isfile(paths.replay)):
        raise Skip(f"no native glomper-replay at '{paths.replay}': build the native preset first")
    frame = os.path.join(folder, "headless.ppm")
    subprocess.run([paths.replay], input=f"{script}\nframe {frame}\n", text=True, cwd=folder,
                   check=True)
    return read_ppm(frame)


@case
def headless_match(paths):
    """The first frame of a paused new game is, tile for tile, the headless runner's frame."""
    folder = work_dir(paths, "headless_match")
    headless = headless_frame(paths, folder, "command new\ncommand pause\ntick")
    with Glomper(paths) as glomper:
        paused_new_game(glomper)
        shown = glomper.picture(os.path.join(folder, "windows.ppm"))
    tiles = differing_tiles(shown, headless, grid(20, 20))
    check(not tiles, f"{len(tiles)} playfield tiles differ from the headless frame: {tiles[:8]}")


# The build date as "Mmm dd yyyy" with a space before a single-digit day, the time "hh:mm:ss".
VERSION_TEXT = re.compile(r"A Glomper Clone for Windows\nCompiled on "
                          r"([A-Z][a-z]{2} [ 123]\d \d{4}) at ([0-2]\d:[0-5]\d:[0-5]\d)")


def box_closes(driver, command):
    """Whether the box ends within a second of being given a command (as the dialog manager
    turns Enter into IDOK and Esc into IDCANCEL)."""
    driver("box-post", WM_COMMAND, command, 0)
    return box_gone(driver)


def box_gone(driver):
    """Whether the box last found is gone within a second."""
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
        before = glomper.picture(os.path.join(folder, "before.ppm"))
        check(not box_closes(driver, IDCANCEL), "Cancel closed the About box")
        after = glomper.picture(os.path.join(folder, "after.ppm"))
        check(before.pixels != after.pixels, "the game stood still under the About box")
        check(box_closes(driver, IDOK), "OK left the About box open")


def pictures(glomper, folder, seconds):
    """Captures one after another for up to `seconds`, each with the seconds since the first."""
    path = os.path.join(folder, "latest.ppm")
    start = time.monotonic()
    while (elapsed := time.monotonic() - start) < seconds:
        yield elapsed, glomper.picture(path)
        # Still a few pictures a tick.
        time.sleep(0.02)


def follow_player(glomper, atlas, folder, trail, seconds, until=None):
    """Adds the player's (column, row, facing) to the trail whenever it changes, for `seconds`
    or until it is `until`."""
    for _, picture in pictures(glomper, folder, seconds):
        place = atlas.player(picture)
        if place and trail[-1:] != [place]:
            trail.append(place)
        if place == until:
            return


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
        follow_player(glomper, atlas, folder, trail, 0.25)
        for key, place in ((VK_DOWN, (10, 15, "down")), (VK_LEFT, (8, 15, "left"))):
            glomper.driver("keys", key)
            follow_player(glomper, atlas, folder, trail, 1, until=place)
    expected = [(10, 14, "left"), (10, 15, "down"), (9, 15, "left"), (8, 15, "left")]
    check(trail == expected, f"the player went {trail}, not {expected}")


def running_or_paused(glomper, atlas, folder):
    """"running" when the playfield changes between two pictures some ticks apart and has no
    banner, "paused" when it stands still under the paused banner, else None."""
    first = glomper.picture(os.path.join(folder, "first.ppm"))
    settle(2)
    second = glomper.picture(os.path.join(folder, "second.ppm"))
    # The playfield only: the lives icons of the status strip animate even while paused.
    still = first.crop(0, 0, 400, 400).pixels == second.crop(0, 0, 400, 400).pixels
    banners = [atlas.shows(picture, PAUSED_BANNER) for picture in (first, second)]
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
            settle(2)
            shown = running_or_paused(glomper, atlas, folder)
            check(shown == expected, f"after {name} the game is {shown or 'in neither state'}, "
                  f"not {expected}")


@case
def attract_alternates(paths):
    """From start-up the title screen shows for a tick, then the high-score screen for 15 s, the
    title screen for 15 s and the high-score screen again."""
    folder = work_dir(paths, "attract_alternates")
    with Glomper(paths) as glomper:
        atlas = glomper.atlas(os.path.join(folder, "atlas.ppm"))
        glomper.one_to_one()
        shown = []  # (seconds, screen) at each change of screen
        for seconds, picture in pictures(glomper, folder, 36):
            screen = atlas.attract_screen(picture)
            if screen and (not shown or shown[-1][1] != screen):
                shown.append((seconds, screen))
            if [name for _, name in shown[-3:]] == ["scores", "title", "scores"]:
                break
    print("screens:", [(round(seconds, 2), screen) for seconds, screen in shown])
    # The first tick's title screen may be over before the first capture.
    if shown and shown[0][1] == "title":
        shown.pop(0)
    check([name for _, name in shown] == ["scores", "title", "scores"],
          f"the attract screens came as {shown}")
    scores, title, again = (seconds for seconds, _ in shown)
    check(scores < 1, f"the title screen stayed for {scores:.1f} s after start-up")
    for name, lasted in (("high-score", title - scores), ("title", again - title)):
        check(14.5 < lasted < 16, f"the {name} screen stayed for {lasted:.1f} s, not 15 s")


# Five named rows over five empty ones of score 0, none of them like a built-in row.
SHORT_TABLE = [(b"Alpha", 9990), (b"Bravo", 8000), (b"Charlie", 700), (b"Delta", 60),
               (b"Echo", 5)] + [(b"", 0)] * 5
# The cells of the attract screens' wall border, whose bottom row covers the status strip.
BORDER = [(column, row) for column in range(20) for row in (0, 20)] + [
    (column, row) for column in (0, 19) for row in range(1, 20)]


def high_score_text(paths, folder, table, border):
    """The text of the high-score screen of a copy of the program beside a high-score file of
    these bytes (None for none), once it is checked to be that screen with that border."""
    copy = program_copy(folder, paths, table)
    with Glomper(paths, exe=copy) as glomper:
        atlas = glomper.atlas(os.path.join(folder, "atlas.ppm"))
        glomper.one_to_one()
        screens = []
        for number in range(3):
            settle(2)
            screens.append(glomper.picture(os.path.join(folder, f"{number}.ppm")))
    for screen in screens:
        check(atlas.attract_screen(screen) == "scores", f"{folder}: not the high-score screen")
        tiles = differing_tiles(screen, border, BORDER)
        check(not tiles, f"{folder}: the border tiles {tiles} differ from the headless frame's")
    return steady_text(screens)


@case
def scores_screen(paths):
    """The high-score screen shows the table from the file beside the program, or the built-in
    one without a file: a score in every row, 25 pixels apart, and a name in each row whose
    name is not empty, inside the headless runner's border; only the rows depend on the table."""
    folder = work_dir(paths, "scores_screen")
    border = headless_frame(paths, folder, "tick 2")
    from_file = high_score_text(paths, os.path.join(folder, "file"),
                                high_score_file(SHORT_TABLE), border)
    built_in = high_score_text(paths, os.path.join(folder, "built_in"), None, border)
    heights = set()
    for table, text, named in (("the file's table", from_file, [bool(n) for n, _ in SHORT_TABLE]),
                               ("the built-in table", built_in, [True] * 10)):
        for i, has_name in enumerate(named):
            _, score, name = table_row(i)
            digits = [y - score[1] for _, y in within(text, *score)]
            check(digits, f"{table}: no score in row {i}")
            heights.add((min(digits), max(digits)))
            check(bool(within(text, *name)) == has_name,
                  f"{table}: {'no' if has_name else 'a'} name in row {i}")
    # All digits are of one height, so the scores stand alike in rows 25 pixels apart.
    check(len(heights) == 1, f"the scores stand at {heights} in their rows")
    for i in range(10):
        row = table_row(i)[0]
        check(within(from_file, *row) != within(built_in, *row), f"row {i} ignores the table")
    check(from_file - within(from_file, *TABLE) == built_in - within(built_in, *TABLE),
          "the table changes the screen outside its rows")


def steer_into_ghosts(column, row):
    """The key that takes the player from its start at (10, 14) to where the ghosts come out of
    their pen: left along row 14 to column 7, up until the wall at (7, 9), right until the wall
    at (13, 10); None where it is to keep going."""
    if row == 14 and column != 7:
        return VK_LEFT if column > 7 else VK_RIGHT
    if column == 7 and 10 < row <= 14:
        return VK_UP
    return VK_RIGHT if row == 10 else None


def lose_all_lives(glomper, atlas, folder, seconds):
    """Steers the player into the ghosts after every start, by where the captures show it,
    until the game-over banner comes up; whether it did within `seconds`. The keys are posted:
    the steering is not what is tested, and it must not wait for the focus."""
    sent = None
    for _, picture in pictures(glomper, folder, seconds):
        if atlas.shows(picture, GAME_OVER_BANNER):
            return True
        place = atlas.player(picture)
        key = place and steer_into_ghosts(*place[:2])
        if key and key != sent:
            glomper.driver("post", WM_KEYDOWN, key, 0)
            sent = key
    return False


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
        glomper.command(CMD_NEW_GAME)
        check(lose_all_lives(glomper, atlas, folder, 60),
              "no game over within 60 s: the ghosts did not catch the player three times")
        driver = glomper.driver
        driver("box", "New Highscore")
        check(driver("box-class") == "#32770", f"the dialog is a {driver('box-class')}")
        # The focus starts on OK; Tab takes it to the name. Letter keys type small letters.
        driver("box-type", VK_TAB, *(ord(letter) for letter in name.upper()), VK_ESCAPE)
        check(not box_gone(driver), "Esc closed the dialog")
        driver("box-type", VK_RETURN)
        check(box_gone(driver), "Enter left the dialog open")
        # The table is saved once the dialog has returned the name: wait for it.
        saved = b""
        deadline = time.monotonic() + 10
        while len(saved) != 280 and time.monotonic() < deadline:
            time.sleep(0.1)
            with open(os.path.join(folder, "program", "HIGHSCORE.DAT"), "rb") as file:
                saved = file.read()
    check(len(saved) == 280, f"the high-score file has {len(saved)} bytes")
    rows = [struct.unpack_from("<24sI", saved, 28 * i) for i in range(10)]
    top_name, top_score = rows[0]
    print(f"saved a score of {top_score}")
    check(top_name.split(b"\0")[0] == name.encode(), f"the top row's name is {top_name}")
    check(top_score > 0 and top_score % 10 == 0, f"the top row's score is {top_score}")
    check(all(score == 0 for _, score in rows[1:]), f"the other rows are {rows[1:]}")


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
