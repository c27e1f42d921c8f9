"""The window's pictures: the first frames and a New Game frame pixel for pixel as
glomper-replay draws them, at 1x, 2x, in a larger window, fullscreen, and on a small screen."""

import os

import harness
from harness import CMD_ABOUT, CMD_EXIT, CMD_NEW_GAME, Glomper, Replay, check
from steps import box_button, case, fresh, replay_script, shows_box, window_manager


def first_frames(paths, name, args):
    """The black first picture, the first attract frames and the New Game frame, pixel for
    pixel as glomper-replay draws the same moments."""
    work = fresh(paths, name)
    glomper = Glomper(paths, work, args)
    try:
        frames = Replay(paths.replay, os.path.join(work, "replay"), paths.media).frames(
            replay_script(glomper, ["frame start.ppm", "tick 2", "frame scores.ppm", "tick 1",
                                    "frame stars.ppm", "command new", "frame new.ppm"]))
        glomper.expect_picture(frames[0], "start", hint=True)
        glomper.tick(2)
        glomper.expect_picture(frames[1], "scores", hint=True)
        glomper.tick(1)
        glomper.expect_picture(frames[2], "stars", hint=True)
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        glomper.expect_picture(frames[3], "new-game")
        return glomper, frames[3]
    except BaseException:
        glomper.stop()
        raise


@case
def frames_1x(paths):
    glomper, _ = first_frames(paths, "frames_1x", ["--scale", "1"])
    check((glomper.width, glomper.height) == (400, 420), f"1x opened at {glomper.width}x{glomper.height}")
    glomper.press("ctrl+q", f"command {CMD_EXIT}")
    check(glomper.wait_exit() == 0, "Ctrl+Q: exit code not 0")


@case
def frames_2x(paths):
    """2x by default on a display with room; a larger window keeps the largest whole factor,
    centred on black."""
    glomper, new_game = first_frames(paths, "frames_2x", [])
    try:
        check((glomper.width, glomper.height) == (800, 840), f"opened at {glomper.width}x{glomper.height}")
        # Still inside the screen, where the window can be captured whole.
        harness.run(["xdotool", "windowsize", glomper.window, "1000", "880"])
        size = glomper.wait_for(r"size (\d+) (\d+)")
        glomper.width, glomper.height = (int(v) for v in size.groups())
        check((glomper.width, glomper.height) == (1000, 880), f"resized to {size.group(0)}")
        glomper.expect_picture(new_game, "resized")
    finally:
        glomper.stop()


@case
def strips_and_short_windows(paths):
    """A window that the picture fills one way only shows black strips the other way, whatever
    was drawn there before; a window whose height, not its width, limits the scale shows the
    picture at the smaller factor, whole; and that factor is the scale kept for the next run."""
    work = fresh(paths, "strips_and_short_windows")
    glomper = Glomper(paths, work)
    try:
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        new_game = Replay(paths.replay, os.path.join(work, "replay"), paths.media).frames(
            replay_script(glomper, ["command new", "frame new.ppm"]))[0]
        # Each size from one the picture covered: what the window held before lies in the strips.
        for width, height in [(1000, 840), (800, 840), (800, 930), (1000, 830)]:
            harness.run(["xdotool", "windowsize", glomper.window, str(width), str(height)])
            glomper.wait_for(f"size {width} {height}")
            glomper.width, glomper.height = width, height
            glomper.expect_picture(new_game, f"{width}x{height}")
        glomper.press("ctrl+q", f"command {CMD_EXIT}")
        check(glomper.wait_exit() == 0, "Ctrl+Q: exit code not 0")
    finally:
        glomper.stop()
    with open(glomper.settings_file) as text:
        kept = [line.strip() for line in text if not line.startswith("#")]
    check("scale = 1" in kept, f"a window of 1000 by 830 did not keep scale 1: {kept}")


@case
def fullscreen(paths):
    """F11 fills the screen with the picture at the largest whole factor, centred on black;
    Alt+Enter goes back to the window as it was; --fullscreen starts filling the screen. Under a
    window manager, which is what makes a window fullscreen on X."""
    work = fresh(paths, "fullscreen")
    with window_manager():
        fullscreen_with_manager(paths, work)


def fullscreen_with_manager(paths, work):
    glomper = Glomper(paths, work, ["--scale", "1"])
    try:
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        new_game = Replay(paths.replay, os.path.join(work, "replay"), paths.media).frames(
            replay_script(glomper, ["command new", "frame new.ppm"]))[0]
        glomper.key("F11")
        glomper.wait_for("size 1280 1024")
        glomper.width, glomper.height = 1280, 1024
        glomper.expect_picture(new_game, "fullscreen")
        glomper.key("alt+Return")
        glomper.wait_for("size 400 420")
        glomper.width, glomper.height = 400, 420
        glomper.expect_picture(new_game, "windowed-again")
    finally:
        glomper.stop()
    glomper = Glomper(paths, work, ["--fullscreen"])
    try:
        glomper.wait_for("size 1280 1024")
    finally:
        glomper.stop()


@case
def small_screen(paths):
    """A display without room for 2x opens the window at 1x."""
    glomper = Glomper(paths, fresh(paths, "small_screen"))
    try:
        check((glomper.width, glomper.height) == (400, 420), f"opened at {glomper.width}x{glomper.height}")
    finally:
        glomper.stop()


def window_frame(window):
    """The window's top-left corner on the screen and its size, as the X server has them."""
    info = harness.run(["xwininfo", "-id", window], text=True).stdout
    value = {key: int(info.split(key + ":")[1].split()[0])
             for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    return (value["Absolute upper-left X"], value["Absolute upper-left Y"], value["Width"],
            value["Height"])


@case
def big_screen(paths):
    """A 3840 by 2160 screen opens the window at 4 times, all of it on the screen with room
    for a title bar above it; a scale asked for that does not fit is made the largest that
    does, and said so; the About box grows with the picture."""
    work = fresh(paths, "big_screen")
    for args, scale, notice in [([], 4, False), (["--scale", "3"], 3, False),
                                (["--scale", "8"], 4, True)]:
        glomper = Glomper(paths, work, args)
        try:
            check((glomper.width, glomper.height) == (400 * scale, 420 * scale),
                  f"{args}: opened at {glomper.width}x{glomper.height}")
            x, y, width, height = window_frame(glomper.window)
            check(x >= 0 and y >= 32 and x + width <= 3840 and y + height <= 2160,
                  f"{args}: the window lies at {x},{y} {width}x{height}")
            told = "does not fit the screen" in glomper.stderr()
            check(told == notice, f"{args}: standard error {glomper.stderr()!r}")
            # A box is drawn at the picture's scale, so that its text is as readable.
            glomper.press("F1", f"command {CMD_ABOUT}")
            glomper.wait_for("box open")
            check(shows_box(glomper, box_button(glomper), scale), f"{args}: no box at {scale} times")
            glomper.press("Escape", "box closed")
        finally:
            glomper.stop()


@case
def minimum_size(paths):
    """The window tells the window manager it is never smaller than the picture at 1 time,
    and a window manager keeps it so when it is made smaller. It also names its class as the
    launcher entry's StartupWMClass has it, and gives its icon in several sizes."""
    with window_manager():
        glomper = Glomper(paths, fresh(paths, "minimum_size"), ["--scale", "2"])
        try:
            hints = harness.run(["xprop", "-id", glomper.window, "WM_NORMAL_HINTS"],
                                text=True).stdout
            check("program specified minimum size: 400 by 420" in hints, hints)
            window_class = harness.run(["xprop", "-id", glomper.window, "WM_CLASS"],
                                       text=True).stdout
            check('"org.example.Glomper"' in window_class, window_class)
            icons = harness.run(["xprop", "-len", "1000000", "-id", glomper.window,
                                 "_NET_WM_ICON"], text=True).stdout
            for side in (20, 40, 80, 160, 240):
                check(f"Icon ({side} x {side})" in icons, f"no {side} by {side} icon")
            harness.run(["xdotool", "windowsize", glomper.window, "300", "600"])
            glomper.wait_for("size 400 600")
            # Still so after fullscreen and back.
            glomper.key("F11")
            glomper.wait_for("size 1280 1024")
            glomper.key("F11")
            glomper.wait_for("size 400 600")
            harness.run(["xdotool", "windowsize", glomper.window, "500", "100"])
            glomper.wait_for("size 500 420")
        finally:
            glomper.stop()
