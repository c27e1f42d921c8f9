"""The attract screens under Wine: how long each stays, and the high-score screen's picture."""

import os
import time

from case_support import case, check, headless_frame, high_score_file, program_copy, work_dir
from harness import TICK_PERIOD_MS, Glomper
from core_constants import ATTRACT_SCREEN_MS
from images import TILE, Tiles, black, darkest, differing_pixels, read_ppm, write_ppm

# Each attract screen stays until the first tick more than ATTRACT_SCREEN_MS after it came.
# However late ticks come on a loaded machine, they never outnumber the timer's periods that have
# passed; so a screen has at most this many pictures, one a tick.
MOST_PICTURES = ATTRACT_SCREEN_MS // TICK_PERIOD_MS + 2


def attract_phases(frames, atlas):
    """The frames in runs of one screen: [(screen, [frames]), ...]."""
    phases = []
    for frame in frames:
        screen = atlas.attract_screen(frame)
        if phases and phases[-1][0] == screen:
            phases[-1][1].append(frame)
        else:
            phases.append((screen, [frame]))
    return phases


def watch_attract(glomper, atlas, seconds):
    """The runs of pictures from now until the high-score screen has come a second time."""
    frames = []
    deadline = time.monotonic() + seconds
    while (left := deadline - time.monotonic()) > 0:
        frames += glomper.watch(50, min(left, 5))
        phases = attract_phases(frames, atlas)
        if [screen for screen, _ in phases if screen][-3:] == ["scores", "title", "scores"]:
            return phases
    raise AssertionError(f"the attract screens came as {describe(attract_phases(frames, atlas))}")


def describe(phases):
    return [(screen, len(frames)) for screen, frames in phases]


@case
def attract_alternates(paths):
    """From start-up the title screen shows for a tick, then the high-score screen for 15 s, the
    title screen for 15 s and the high-score screen again.

    Timed by the tick count the program runs on: the driver tells, for each picture, a tick
    count before which it was not up yet and one by which it was. A tick draws its picture,
    then reads the clock and switches the screen once more than 15 s have passed since the
    switch before; so a switch happened after the last picture of a screen was drawn and
    before the next screen's first was seen. The two checks of time follow from that alone,
    and hold however late a loaded machine runs the ticks. (The one assumption: a picture
    drawn reaches the screen within a tick.)"""
    folder = work_dir(paths, "attract_alternates")
    with Glomper(paths) as glomper:
        atlas = glomper.atlas(os.path.join(folder, "atlas.ppm"))
        glomper.one_to_one()
        phases = watch_attract(glomper, atlas, 45)
        launched = glomper.launched
    print("screens (screen, pictures):", describe(phases))
    # Pictures before the first tick are black; the first tick's title may be gone already.
    while phases[0][0] is None:
        phases.pop(0)
    opening = phases.pop(0)[1] if phases[0][0] == "title" else []
    check([screen for screen, _ in phases] == ["scores", "title", "scores"],
          f"the attract screens came as {describe(phases)}")
    check(len(opening) <= 1, f"the title screen stayed {len(opening)} ticks after start-up")
    (_, scores), (_, title), (_, again) = phases
    # The earliest and the latest tick count each switch can have had: after the last picture
    # before it came up (or after the launch), by the time the first picture after it was seen.
    def after(frames):
        return max([launched] + [frame.before for frame in frames[-1:] if frame.before is not None])

    switches = [(after(opening), scores[0].seen), (after(scores), title[0].seen),
                (after(title), again[0].seen)]
    for name, frames, (start_low, start_high), (_, end_high) in (
            ("high-score", scores, switches[0], switches[1]),
            ("title", title, switches[1], switches[2])):
        print(f"the {name} screen lasted {(end_high - start_low) / 1000:.3f} s at most")
        check(len(frames) <= MOST_PICTURES,
              f"the {name} screen had {len(frames)} pictures: ticks come too often")
        check(end_high - start_low > ATTRACT_SCREEN_MS,
              f"the {name} screen went in {(end_high - start_low) / 1000:.3f} s at most")
        # Every picture but the last of a screen was drawn by a tick that did not switch.
        kept = max((frame.before for frame in frames[:-1] if frame.before is not None),
                   default=start_high)
        print(f"the {name} screen was still up {(kept - start_high) / 1000:.3f} s after it came")
        check(kept - start_high <= ATTRACT_SCREEN_MS,
              f"the {name} screen was still up {(kept - start_high) / 1000:.3f} s after it came")


# The high-score screen: the heading, a row of score and name every 25 pixels from y 75, a
# score from x 100 and a name from x 200, and the credit line.
HEADING = (130, 30, b"HIGH SCORE TABLE")
ROWS_TOP = 75
ROW_HEIGHT = 25
SCORE_X = 100
NAME_X = 200
CREDIT = (100, 380, b"Written by the Glomper team")
# In file order, which the screen keeps: scores out of order, empty names among named ones,
# a score of 0, and a name of 24 bytes without a NUL, of which 23 show.
FILE_TABLE = [(b"Alpha", 9990), (b"", 8000), (b"Charlie", 12345), (b"Delta Echo", 0),
              (b"Twentyfour characters!!!", 60), (b"Foxtrot", 5), (b"", 0), (b"Golf", 4294967295),
              (b"", 0), (b"Hotel", 1)]
BUILT_IN_TABLE = [(b"Ivo Brannet", 5000), (b"Pella Voss", 4510), (b"Quorvel", 4050),
                  (b"Dravenn", 3940), (b"Wix", 3730), (b"Torvik", 3030), (b"Jod", 2080),
                  (b"Brom", 1090), (b"Fenn", 900), (b"Ulo", 400)]
# The cells of the attract screens' wall border, whose bottom row covers the status strip.
BORDER = [(column, row) for column in range(20) for row in (0, 20)] + [
    (column, row) for column in (0, 19) for row in range(1, 20)]


def scores_screen_texts(table):
    """The (x, y, bytes) texts of the high-score screen of a table, in the order drawn."""
    texts = [HEADING]
    for i, (name, score) in enumerate(table):
        y = ROWS_TOP + ROW_HEIGHT * i
        texts.append((SCORE_X, y, b"%d" % score))
        shown = name.split(b"\0")[0][:23]
        if shown:
            texts.append((NAME_X, y, shown))
    return texts + [CREDIT]


def without_stars(glomper, atlas, folder, count=3):
    """The high-score screen as shown, without its stars: the darkest of `count` pictures of
    different ticks, each checked to be that screen."""
    check(glomper.watch_until(lambda frame: atlas.attract_screen(frame) == "scores", 10),
          f"{folder}: no high-score screen within 10 s")
    pictures = []
    deadline = time.monotonic() + 20
    while len(pictures) < count and time.monotonic() < deadline:
        picture = glomper.picture(os.path.join(folder, f"{len(pictures)}.ppm"))
        if all(picture.pixels != other.pixels for other in pictures):
            check(atlas.attract_screen(Tiles.of(picture)) == "scores",
                  f"{folder}: not the high-score screen")
            pictures.append(picture)
        glomper.watch(1, 5)
    check(len(pictures) == count, f"{folder}: {len(pictures)} different pictures in 20 s")
    return darkest(pictures)


@case
def scores_screen(paths):
    """The high-score screen shows the table from the file beside the program, in file order,
    or the built-in one without a file, and nothing else but the border and the stars: once
    the stars are taken out, it is pixel for pixel the headless runner's border around the
    screen's texts, drawn here at their places as the program draws text, in whatever fonts
    this Wine has."""
    folder = work_dir(paths, "scores_screen")
    border = headless_frame(paths, folder, "tick 2")
    background = black(border.width, border.height)
    for column, row in BORDER:
        background = background.pasted(border.crop(TILE * column, TILE * row, TILE, TILE),
                                       TILE * column, TILE * row)
    background_file = write_ppm(background, os.path.join(folder, "border.ppm"))
    for name, rows in (("file", FILE_TABLE), ("built_in", BUILT_IN_TABLE)):
        run = os.path.join(folder, name)
        copy = program_copy(run, paths, high_score_file(rows) if name == "file" else None)
        with Glomper(paths, exe=copy) as glomper:
            atlas = glomper.atlas(os.path.join(run, "atlas.ppm"))
            glomper.one_to_one()
            shown = without_stars(glomper, atlas, run)
            expected_file = os.path.join(run, "expected.ppm")
            font = glomper.texts(background_file, expected_file, scores_screen_texts(rows))
        print(f"{name}: the default font is {font}")
        write_ppm(shown, os.path.join(run, "shown.ppm"))
        wrong = differing_pixels(shown, read_ppm(expected_file))
        if wrong:
            xs, ys = [x for x, _ in wrong], [y for _, y in wrong]
            raise AssertionError(
                f"{name}: {len(wrong)} pixels differ from the expected screen, within "
                f"({min(xs)}, {min(ys)}) to ({max(xs)}, {max(ys)}); see {run}/shown.ppm and "
                f"expected.ppm")
