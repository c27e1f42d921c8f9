"""Input: the command line, real key presses, pause and focus, the close button, and the
message boxes the game goes on under."""

import os
import signal
import subprocess
import time

import harness
from harness import (CMD_ABOUT, CMD_EXIT, CMD_NEW_GAME, CMD_PAUSE_GAME, CMD_VERSION, VK_DOWN,
                     VK_RIGHT, Glomper, Replay, check, windows_named)
from steps import case, fresh, replay_script, wait_for_no_window, wait_for_window


@case
def options(paths):
    """Help and version print and exit 0; anything else is named in one line with exit code 2."""
    for arguments, code, out in [(["--help"], 0, "Usage: glomper"), (["--version"], 0, "glomper 1.0.0")]:
        result = subprocess.run([paths.glomper, *arguments], capture_output=True, text=True, timeout=20)
        check(result.returncode == code and out in result.stdout, f"{arguments}: {result}")
    for arguments, named in [(["--frobnicate"], "--frobnicate"), (["--scale", "0"], "'0'"),
                             (["--scale"], "--scale"), (["--scale=9"], "'9'"), (["extra"], "extra")]:
        result = subprocess.run([paths.glomper, *arguments], capture_output=True, text=True, timeout=20)
        lines = result.stderr.splitlines()
        check(result.returncode == 2, f"{arguments}: exit code {result.returncode}")
        check(len(lines) == 1 and named in lines[0], f"{arguments}: {result.stderr!r}")


@case
def keys_and_focus(paths):
    """Arrow keys move the player as in the replay; P pauses and resumes; losing the focus pauses
    as the Windows deactivation does; Ctrl+Q exits with 0."""
    work = fresh(paths, "keys_and_focus")
    glomper = Glomper(paths, work, ["--scale", "1"])
    try:
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        glomper.press("Right", f"key {VK_RIGHT}")
        glomper.tick(4)
        glomper.press("Down", f"key {VK_DOWN}")
        glomper.tick(3)
        glomper.press("p", f"command {CMD_PAUSE_GAME}")
        glomper.tick(2)
        paused = glomper.capture()
        glomper.press("p", f"command {CMD_PAUSE_GAME}")
        glomper.tick(2)
        root = harness.run(["xwininfo", "-root"], text=True).stdout.split("Window id: ")[1].split()[0]
        harness.run(["xdotool", "windowfocus", root])
        glomper.wait_for("active 0")
        glomper.tick(1)
        frames = Replay(paths.replay, os.path.join(work, "replay"), paths.media).frames(
            replay_script(glomper, ["command new", "key right", "tick 4", "key down", "tick 3",
                                    "frame moved.ppm", "command pause", "tick 2", "frame paused.ppm",
                                    "command pause", "tick 2", "activate 0", "tick 1",
                                    "frame away.ppm"]))
        glomper.expect_picture(frames[2], "focus-lost")
        check(paused == harness.shown_in_window(frames[1], 400, 420), "P did not pause as in the replay")
        check(frames[0] != frames[1], "the paused frame shows no banner")
        harness.run(["xdotool", "windowfocus", "--sync", glomper.window])
        glomper.press("ctrl+q", f"command {CMD_EXIT}")
        check(glomper.wait_exit() == 0, "Ctrl+Q: exit code not 0")
    finally:
        glomper.stop()


@case
def close_button(paths):
    """The window's close button ends the program with exit code 0, during play too."""
    glomper = Glomper(paths, fresh(paths, "close_button"), ["--scale", "1"])
    try:
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        glomper.tick(1)
        harness.run([paths.close_window, glomper.window])
        check(glomper.wait_exit() == 0, "close button: exit code not 0")
    finally:
        glomper.stop()


@case
def boxes(paths):
    """F1 shows the About box and Shift+F1 the version box while the game goes on underneath;
    the window takes no keys meanwhile and does not pause; Escape leaves the About box open,
    Enter closes it."""
    glomper = Glomper(paths, fresh(paths, "boxes"), ["--scale", "1"])
    try:
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        glomper.press("F1", f"command {CMD_ABOUT}")
        about = wait_for_window("About Glomper")
        mark = glomper.mark()
        glomper.tick(2)
        harness.run(["xdotool", "windowfocus", "--sync", about])
        glomper.key("Escape")
        time.sleep(0.5)
        check(windows_named("About Glomper"), "Escape closed the About box")
        glomper.key("Return")
        wait_for_no_window("About Glomper")
        said = glomper.said_since(mark)
        check(not [line for line in said if line.startswith(("key", "command", "active 0"))],
              f"the window took input or paused under the box: {said}")
        harness.run(["xdotool", "windowfocus", "--sync", glomper.window])
        glomper.press("shift+F1", f"command {CMD_VERSION}")
        version = wait_for_window("Version Details")
        harness.run(["xdotool", "windowfocus", "--sync", version])
        glomper.key("Escape")
        wait_for_no_window("Version Details")
    finally:
        glomper.stop()


def processes_below(pid):
    """The ids of the processes whose parent is `pid`, and theirs."""
    below = []
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/stat") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            continue
        if parent == pid:
            below += [int(entry)] + processes_below(int(entry))
    return below


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


@case
def box_ends_with_the_program(paths):
    """SIGTERM while the About box is open ends the program, and the box goes with it: no
    process the program started and no window of the box is left behind."""
    glomper = Glomper(paths, fresh(paths, "box_ends_with_the_program"), ["--scale", "1"])
    try:
        glomper.press("F1", f"command {CMD_ABOUT}")
        wait_for_window("About Glomper")
        below = processes_below(glomper.process.pid)
        glomper.process.send_signal(signal.SIGTERM)
        check(glomper.wait_exit() == 0, "SIGTERM under the About box: exit code not 0")
        wait_for_no_window("About Glomper")
        left = [pid for pid in below if alive(pid)]
        check(not left, f"processes the program started are left: {left}")
    finally:
        glomper.stop()
