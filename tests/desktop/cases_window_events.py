"""What the window does as the display changes around it: fullscreen and back to its own size,
minimised and restored, covered and uncovered, given the focus while a box is open."""

import subprocess

import harness
from harness import CMD_ABOUT, CMD_NEW_GAME, Glomper, Replay, check
from steps import case, fresh, replay_script, window_manager


@case
def fullscreen_and_back(paths):
    """Leaving fullscreen gives the window back the size it had when it went fullscreen: the 2x
    it opened at, then the size it was given by hand. Under a window manager, which is what
    makes a window fullscreen on X."""
    with window_manager():
        glomper = Glomper(paths, fresh(paths, "fullscreen_and_back"), ["--scale", "2"])
        try:
            check((glomper.width, glomper.height) == (800, 840),
                  f"--scale 2 opened at {glomper.width}x{glomper.height}")
            for size, leave in (("800 840", "F11"), ("1000 880", "alt+Return")):
                if size != "800 840":
                    harness.run(["xdotool", "windowsize", glomper.window, *size.split()])
                    glomper.wait_for(f"size {size}")
                glomper.key("F11")
                glomper.wait_for("size 1280 1024")
                glomper.key(leave)
                # Any size on the way is passed; the window must come to its own.
                glomper.wait_for(f"size {size}")
        finally:
            glomper.stop()


@case
def minimise_and_restore(paths):
    """A minimised window has no client area, and the game is told so; restored, it has its
    size again. Under a window manager, which is what minimises a window on X."""
    with window_manager():
        glomper = Glomper(paths, fresh(paths, "minimise_and_restore"), ["--scale", "1"])
        try:
            harness.run(["xdotool", "windowminimize", "--sync", glomper.window])
            glomper.wait_for("size 0 0")
            harness.run(["xdotool", "windowactivate", "--sync", glomper.window])
            glomper.wait_for("size 400 420")
        finally:
            glomper.stop()


@case
def covered_and_uncovered(paths):
    """A window that comes out from under another shows its picture again, with no tick to draw
    it: the display keeps nothing of a covered window."""
    work = fresh(paths, "covered_and_uncovered")
    glomper = Glomper(paths, work, ["--scale", "1"])
    cover = None
    try:
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        new_game = Replay(paths.replay, f"{work}/replay", paths.media).frames(
            replay_script(glomper, ["command new", "frame new.ppm"]))[0]
        glomper.expect_picture(new_game, "before")
        cover = subprocess.Popen(["xmessage", "-geometry", "1280x1024+0+0", "cover"])
        harness.run(["xdotool", "search", "--sync", "--onlyvisible", "--class", "Xmessage"])
        check(glomper.capture() != harness.shown_in_window(new_game, 400, 420),
              "the cover did not hide the window")
        cover.kill()
        cover.wait()
        glomper.expect_picture(new_game, "uncovered")
    finally:
        if cover and cover.poll() is None:
            cover.kill()
            cover.wait()
        glomper.stop()


@case
def keys_under_a_box(paths):
    """While a box is open the window takes no keys, even when it is given the focus. What the
    window is told after the key (its new size) shows the key has come and gone."""
    glomper = Glomper(paths, fresh(paths, "keys_under_a_box"), ["--scale", "1"])
    try:
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        glomper.press("F1", f"command {CMD_ABOUT}")
        glomper.wait_for("box open")
        mark = glomper.mark()
        glomper.key("Right")
        harness.run(["xdotool", "windowsize", glomper.window, "401", "421"])
        glomper.wait_for("size 401 421")
        taken = [line for line in glomper.said_since(mark) if line.startswith(("key", "command"))]
        check(not taken, f"the window took keys under the box: {taken}")
        glomper.press("Return", "box closed")
    finally:
        glomper.stop()
