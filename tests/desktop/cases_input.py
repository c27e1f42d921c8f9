"""Input: the command line, real key presses, pause and focus, the close button, and the
boxes the game holds still under."""

import os
import signal
import subprocess

import harness
from harness import (CMD_ABOUT, CMD_EXIT, CMD_NEW_GAME, CMD_PAUSE_GAME, CMD_VERSION, VK_DOWN,
                     VK_LEFT, VK_RIGHT, VK_UP, Glomper, Replay, check)
from steps import (FRAME_BYTES, SAMPLE_RATE, box_button, case, fresh, loudest, replay_script,
                   shows_box, shows_notice, wait_for_audio, window_manager)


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


def click(glomper, x, y, factor):
    harness.run(["xdotool", "mousemove", "--window", glomper.window, str(x * factor),
                 str(y * factor), "click", "1"])


@case
def boxes(paths):
    """F1 shows the About box and Shift+F1 the version box, drawn in the window at its scale;
    while one is open the game holds still (a tick asked for waits until it closes) and the
    window takes no keys and does not pause; Escape, Enter, Space, a controller's bottom and
    right buttons and a click on the box's button close it, a click beside the button and
    other keys and buttons do not."""
    factor = 2
    glomper = Glomper(paths, fresh(paths, "boxes"), ["--scale", str(factor)])

    def by_key(key):
        return lambda button: glomper.key(key)

    def by_pad(name):
        return lambda button: glomper.send(f"pad press {name}")

    def by_click(button):
        click(glomper, button[0] + button[2] // 2, button[1] + button[3] // 2, factor)

    try:
        glomper.send("pad attach")
        glomper.wait_for("pad attached")
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        for key, command, closing in [("F1", CMD_ABOUT, by_key("Escape")),
                                      ("F1", CMD_ABOUT, by_key("Return")),
                                      ("shift+F1", CMD_VERSION, by_key("space")),
                                      ("F1", CMD_ABOUT, by_pad("a")),
                                      ("shift+F1", CMD_VERSION, by_pad("b")),
                                      ("F1", CMD_ABOUT, by_click)]:
            glomper.press(key, f"command {command}")
            glomper.wait_for("box open")
            button = box_button(glomper)
            check(shows_box(glomper, button, factor), f"{key}: no box in the window")
            mark = glomper.mark()
            glomper.send("tick 2")
            # What does not close it: a click beside the button, another key, other buttons.
            click(glomper, button[0] - 3, button[1] + button[3] // 2, factor)
            glomper.send("pad press x")
            glomper.wait_for("pad pressed x")
            glomper.send("pad press dpright")
            glomper.wait_for("pad pressed dpright")
            glomper.press("Right", "box key .*")
            check("box closed" not in glomper.said_since(mark),
                  f"{key}: the box closed by a click beside its button or another key")
            closing(button)
            glomper.wait_for("box closed")
            glomper.wait_for("ticked 2")
            said = glomper.said_since(mark)
            check(said.index("box closed") < said.index("ticked 2"),
                  f"{key}: the game ticked under the box: {said}")
            check(not [line for line in said if line.startswith(("key", "command", "active 0"))],
                  f"{key}: the window took input or paused under the box: {said}")
    finally:
        glomper.stop()


@case
def box_at_exit(paths):
    """SIGTERM while the About box is open ends the program with exit code 0."""
    glomper = Glomper(paths, fresh(paths, "box_at_exit"), ["--scale", "1"])
    try:
        glomper.press("F1", f"command {CMD_ABOUT}")
        glomper.wait_for("box open")
        glomper.process.send_signal(signal.SIGTERM)
        check(glomper.wait_exit() == 0, "SIGTERM with a box open: exit code not 0")
        check("About" not in glomper.stderr(), f"standard error: {glomper.stderr()}")
    finally:
        glomper.stop()


@case
def no_display(paths):
    """Without a display the program says so and exits with 1 at once, and --help and
    --version still print; a video driver asked for by name is taken."""
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    result = subprocess.run([paths.glomper], capture_output=True, text=True, timeout=20,
                            env=environment, stdin=subprocess.DEVNULL)
    notices = [line for line in result.stderr.splitlines() if line.startswith("glomper:")]
    check(result.returncode == 1, f"no display: exit code {result.returncode}")
    check(len(notices) == 1 and "no display" in notices[0] and "SDL_VIDEODRIVER" in notices[0],
          f"no display: {result.stderr!r}")
    for option, printed in [("--help", "Usage: glomper"), ("--version", "glomper ")]:
        result = subprocess.run([paths.glomper, option], capture_output=True, text=True,
                                timeout=20, env=environment)
        check(result.returncode == 0 and result.stdout.startswith(printed),
              f"{option} without a display: {result}")
    glomper = Glomper(paths, fresh(paths, "no_display"), ["--scale", "1"],
                      env={"SDL_VIDEODRIVER": "offscreen"}, expect_window=False)
    try:
        glomper.tick(1)
    finally:
        glomper.stop()


def settings_lines(glomper):
    with open(glomper.settings_file) as text:
        return [line.strip() for line in text if not line.startswith("#")]


@case
def settings(paths):
    """WASD steer beside the arrows; M mutes and a volume key sounds again, each shown briefly;
    fullscreen, mute and a scale the window was given are kept in the settings file and read
    back; a rebound key steers and its table key no longer does; the command line wins for a
    run without changing the file; a settings file the program cannot keep is told once. Under a
    window manager, which is what makes a window fullscreen on X."""
    work = fresh(paths, "settings")
    with window_manager():
        settings_with_manager(paths, work)


def settings_with_manager(paths, work):
    glomper = Glomper(paths, work, ["--scale", "1"])
    try:
        glomper.tick(1)
        wait_for_audio(glomper, 0.5)
        glomper.press("m", "sound Sound off.*")
        check(shows_notice(glomper), "the sound turned off is not shown")
        # What was mixed before the key may still come out first.
        start = len(glomper.audio()) + SAMPLE_RATE * FRAME_BYTES // 4
        wait_for_audio(glomper, 1)
        check(loudest(glomper.audio(), start) == 0, "the title music goes on muted")
        glomper.press("minus", "sound Music 90%, effects 90%")
        start = len(glomper.audio()) + SAMPLE_RATE * FRAME_BYTES // 4
        wait_for_audio(glomper, 1)
        check(loudest(glomper.audio(), start) > 1000, "a volume key did not turn the sound on")
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        for key, code in [("w", VK_UP), ("a", VK_LEFT), ("s", VK_DOWN), ("d", VK_RIGHT)]:
            glomper.press(key, f"key {code}")
        glomper.press("m", "sound Sound off.*")
        harness.run(["xdotool", "windowsize", glomper.window, "800", "840"])
        glomper.wait_for("size 800 840")
        glomper.press("ctrl+q", f"command {CMD_EXIT}")
        check(glomper.wait_exit() == 0, "exit code not 0")
    finally:
        glomper.stop()
    kept = settings_lines(glomper)
    for line in ("scale = 2", "mute = yes", "music-volume = 90", "fullscreen = no"):
        check(line in kept, f"{line!r} not kept: {kept}")

    with open(glomper.settings_file, "a") as text:
        text.write("key-steer-right = L\n")
    usage = subprocess.run([paths.glomper, "--help"], capture_output=True, text=True, timeout=20,
                           env={**os.environ, "XDG_CONFIG_HOME": glomper.config_home}).stdout
    for line in ("L: steer right", "Up or W: steer up", "M: sound off and on", "-h, --help"):
        check(line in usage, f"--help does not list {line!r}: {usage}")
    check(usage.rstrip().splitlines()[-1] == "More in the manual: man 6 glomper", usage)
    glomper = Glomper(paths, work)
    try:
        check((glomper.width, glomper.height) == (800, 840), f"window {glomper.width} by {glomper.height}")
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        glomper.press("l", f"key {VK_RIGHT}")
        glomper.press("d", f"key {ord('D')}")
        glomper.press("F11", "size 1280 1024")
        glomper.press("ctrl+q", f"command {CMD_EXIT}")
        check(glomper.wait_exit() == 0, "exit code not 0")
    finally:
        glomper.stop()
    kept = settings_lines(glomper)
    check("fullscreen = yes" in kept and "key-steer-right = L" in kept, f"not kept: {kept}")

    glomper = Glomper(paths, work)
    try:
        glomper.wait_for("size 1280 1024")
        glomper.stop()
        glomper = Glomper(paths, work, ["--windowed", "--scale", "1"])
        check((glomper.width, glomper.height) == (400, 420), "the command line did not win")
        # Windowed, so F11 goes fullscreen (and the file holds that already).
        glomper.press("F11", "size 1280 1024")
        glomper.press("ctrl+q", f"command {CMD_EXIT}")
        check(glomper.wait_exit() == 0, "exit code not 0")
    finally:
        glomper.stop()
    check(settings_lines(glomper) == kept, "a run's options changed the settings file")

    blocked = os.path.join(work, "blocked")
    with open(blocked, "w") as not_a_folder:
        not_a_folder.write("a file where the config folder would go\n")
    glomper = Glomper(paths, work, ["--scale", "1"], env={"XDG_CONFIG_HOME": blocked})
    try:
        glomper.press("m", "sound Sound off.*")
        glomper.press("minus", "sound Music 90%.*")
        glomper.press("ctrl+q", f"command {CMD_EXIT}")
        check(glomper.wait_exit() == 0, "exit code not 0")
    finally:
        glomper.stop()
    told = [line for line in glomper.stderr().splitlines() if "cannot keep the settings" in line]
    check(len(told) == 1 and blocked in told[0], f"the unkept settings not told once: {told}")
