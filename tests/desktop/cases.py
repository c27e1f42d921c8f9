"""The desktop program end to end: real window, real X input, real audio output to a file.

    python3 cases.py CASE --glomper ... --replay ... --close-window ... --media ... --work ...

Each case runs on an X server of its own, started with xvfb-run -a. Exit code 0 passed, 1 failed.
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import time
import traceback
import wave

import harness
from harness import (CMD_ABOUT, CMD_EXIT, CMD_NEW_GAME, CMD_PAUSE_GAME, CMD_VERSION, VK_DOWN,
                     VK_RIGHT, CaseFailure, Glomper, Replay, check, windows_named)

CASES = {}
# The screen of each case's X server; 2x needs room for 800 by 840.
SCREENS = {"small_screen": "800x600"}
DEFAULT_SCREEN = "1280x1024"
INNER = "GLOMPER_DESKTOP_CASE_INNER"
# Enough ticks for a game in which the player only runs into a wall to end.
TICKS_TO_GAME_OVER = 120
SAMPLE_RATE = 44100
FRAME_BYTES = 4  # 16-bit stereo
HIGH_SCORE_FILE_SIZE = 280


def case(function):
    CASES[function.__name__] = function
    return function


def fresh(paths, name):
    folder = os.path.join(paths.work, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


def replay_script(glomper, lines):
    """A replay script starting as the program did: its clock, then its first client size."""
    return "\n".join([f"clock {glomper.clock}", f"size {glomper.width} {glomper.height}",
                      *lines]) + "\n"


def high_score_file(scores):
    """A 280-byte table: each name in 24 bytes, then the score little-endian."""
    data = b""
    for name, score in scores:
        data += name.encode("latin-1").ljust(24, b"\0") + struct.pack("<I", score)
    return data


def table_rows(data):
    check(len(data) == HIGH_SCORE_FILE_SIZE, f"the table file holds {len(data)} bytes")
    rows = []
    for i in range(10):
        record = data[28 * i:28 * (i + 1)]
        rows.append((record[:24].split(b"\0")[0], struct.unpack("<I", record[24:])[0]))
    return rows


def samples(audio, start_byte=0, end_byte=None):
    chunk = audio[start_byte - start_byte % 2:end_byte]
    chunk = chunk[:len(chunk) - len(chunk) % 2]
    return struct.unpack(f"<{len(chunk) // 2}h", chunk)


def loudest(audio, start_byte=0, end_byte=None):
    values = samples(audio, start_byte, end_byte)
    return max((abs(v) for v in values), default=0)


def longest_silence_seconds(audio, start_byte, threshold=64):
    """The longest run of frames quieter than `threshold`, from `start_byte` on."""
    values = samples(audio, start_byte)
    longest = run = 0
    for i in range(0, len(values) - 1, 2):
        if abs(values[i]) < threshold and abs(values[i + 1]) < threshold:
            run += 1
            longest = max(longest, run)
        else:
            run = 0
    return longest / SAMPLE_RATE


def wait_for_audio(glomper, seconds):
    """Waits until the audio file holds `seconds` more of sound than now."""
    wanted = len(glomper.audio()) + int(seconds * SAMPLE_RATE) * FRAME_BYTES
    deadline = time.monotonic() + seconds + 10
    while len(glomper.audio()) < wanted:
        check(time.monotonic() < deadline, "the audio output stopped growing")
        time.sleep(0.05)


def installed_copy(paths, folder, media=True):
    """The program in a folder laid out as an installed copy: bin/glomper and share/glomper/."""
    program = os.path.join(folder, "bin", "glomper")
    os.makedirs(os.path.dirname(program))
    shutil.copy(paths.glomper, program)
    media_folder = os.path.join(folder, "share", "glomper")
    if media:
        shutil.copytree(paths.media, media_folder)
    return program, media_folder


def short_midi(seconds=0.4):
    """A standard MIDI file of one note, for a piece that ends soon."""
    ticks = int(seconds * 2 * 96)  # 96 ticks a beat at 120 beats a minute
    delta = bytes([0x80 | (ticks >> 7), ticks & 0x7F])
    track = (b"\x00\xc0\x00" + b"\x00\x90\x3c\x64" + delta + b"\x80\x3c\x40" +
             b"\x00\xff\x2f\x00")
    return (b"MThd" + struct.pack(">IHHH", 6, 0, 1, 96) +
            b"MTrk" + struct.pack(">I", len(track)) + track)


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


def first_frames(paths, name, args):
    """The black first picture, the first attract frames and the New Game frame, pixel for
    pixel as glomper-replay draws the same moments."""
    work = fresh(paths, name)
    glomper = Glomper(paths, work, args)
    try:
        frames = Replay(paths.replay, os.path.join(work, "replay"), paths.media).frames(
            replay_script(glomper, ["frame start.ppm", "tick 2", "frame scores.ppm", "tick 1",
                                    "frame stars.ppm", "command new", "frame new.ppm"]))
        glomper.expect_picture(frames[0], "start")
        glomper.tick(2)
        glomper.expect_picture(frames[1], "scores")
        glomper.tick(1)
        glomper.expect_picture(frames[2], "stars")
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
def fullscreen(paths):
    """F11 fills the screen with the picture at the largest whole factor, centred on black;
    Alt+Enter goes back to the window as it was; --fullscreen starts filling the screen. Under a
    window manager, which is what makes a window fullscreen on X."""
    work = fresh(paths, "fullscreen")
    manager = start_window_manager()
    try:
        fullscreen_with_manager(paths, work)
    finally:
        manager.kill()
        manager.wait()


def start_window_manager():
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + harness.WAIT_SECONDS
    while "window id" not in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                            capture_output=True, text=True).stdout:
        check(time.monotonic() < deadline and manager.poll() is None, "no window manager")
        time.sleep(0.05)
    return manager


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


def play_to_game_over(glomper):
    """A game in which the player runs right into a wall, eating pills, up to its end; the entry
    opens. Returns how long that took."""
    glomper.press("F2", f"command {CMD_NEW_GAME}")
    glomper.press("Right", f"key {VK_RIGHT}")
    start = time.monotonic()
    glomper.send(f"tick {TICKS_TO_GAME_OVER}")
    glomper.wait_for("entry open", 60)
    return time.monotonic() - start


def held_seconds(paths):
    """What a game's end holds the thread for at the least: three deaths of five 250 ms frames,
    then gameover.wav played synchronously and a 500 ms pause."""
    with wave.open(os.path.join(paths.media, "gameover.wav")) as jingle:
        jingle_seconds = jingle.getnframes() / jingle.getframerate()
    return 3 * 5 * 0.25 + jingle_seconds + 0.5


@case
def name_entry(paths):
    """The deaths and the game-over jingle hold the game for their length; a qualifying score
    opens the entry over the playfield; Escape leaves it open; typed text
    (UTF-8 to the table's Latin-1, '?' beyond it) and Enter write the 280-byte file; the next
    entry starts with that name, Backspace takes characters off."""
    work = fresh(paths, "name_entry")
    glomper = Glomper(paths, work, ["--scale", "1"])
    try:
        with open(os.path.join(glomper.score_folder, "HIGHSCORE.DAT"), "wb") as table:
            table.write(high_score_file([(f"Old {i}", 0) for i in range(10)]))
    finally:
        glomper.stop()
    glomper = Glomper(paths, work, ["--scale", "1"])
    try:
        took = play_to_game_over(glomper)
        check(took >= held_seconds(paths), f"the game's end held the game for only {took:.2f} s")
        check(shows_entry_panel(glomper), "no entry panel over the playfield")
        mark = glomper.mark()
        glomper.key("Escape")
        time.sleep(0.5)
        check("entry closed" not in glomper.said_since(mark), "Escape closed the entry")
        harness.run(["xdotool", "type", "--delay", "30", "Zoë Ω"])
        glomper.key("Return")
        glomper.wait_for("entry closed")
        glomper.wait_for(f"ticked {TICKS_TO_GAME_OVER}", 30)
        with open(os.path.join(glomper.score_folder, "HIGHSCORE.DAT"), "rb") as table:
            rows = table_rows(table.read())
        check(rows[0][0] == b"Zo\xeb ?" and rows[0][1] > 0, f"the table's first row is {rows[0]}")

        play_to_game_over(glomper)
        glomper.key("BackSpace", "BackSpace")
        harness.run(["xdotool", "type", "--delay", "30", "x"])
        glomper.key("KP_Enter")
        glomper.wait_for("entry closed")
        glomper.wait_for(f"ticked {TICKS_TO_GAME_OVER}", 30)
        with open(os.path.join(glomper.score_folder, "HIGHSCORE.DAT"), "rb") as table:
            names = [name for name, _ in table_rows(table.read())]
        check(b"Zo\xebx" in names and b"Zo\xeb ?" in names, f"the table holds {names}")
        check(not os.path.exists(os.path.join(glomper.score_folder, "HIGHSCORE.DAT.new")),
              "a temporary table file was left")
    finally:
        glomper.stop()


def shows_entry_panel(glomper):
    """The window shows the entry's grey panel where the playfield's middle is."""
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        pixels = glomper.capture()[2]
        at = 3 * (glomper.width * 190 + 55)
        if pixels[at:at + 3] == b"\xc0\xc0\xc0":
            return True
        time.sleep(0.1)
    return False


@case
def effects_without_sound_font(paths):
    """SDL_SOUNDFONTS naming nothing: one notice, silent attract screens, and the pill eaten on
    the first step of a game sounds at once. Without an audio device the game plays silent and
    says so once."""
    work = fresh(paths, "effects_without_sound_font")
    glomper = Glomper(paths, work, ["--scale", "1"],
                      {"SDL_SOUNDFONTS": os.path.join(work, "no-such.sf2")})
    try:
        glomper.tick(3)
        wait_for_audio(glomper, 0.5)
        before = len(glomper.audio())
        check(loudest(glomper.audio()) == 0, "the attract screens are not silent without music")
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        glomper.tick(1)
        wait_for_audio(glomper, 0.5)
        check(loudest(glomper.audio()) == 0, "a sound with no pill eaten")
        before = len(glomper.audio())
        glomper.press("Right", f"key {VK_RIGHT}")
        glomper.tick(1)
        wait_for_audio(glomper, 0.5)
        check(loudest(glomper.audio(), before) > 3000, "no pill sound after the first step")
        notices = [line for line in glomper.stderr().splitlines() if "sound font" in line or
                   "SDL_SOUNDFONTS" in line]
        check(len(notices) == 1 and "silent" in notices[0], f"notices: {notices}")
    finally:
        glomper.stop()

    glomper = Glomper(paths, work, ["--scale", "1"], {"SDL_AUDIODRIVER": "no-such-driver"})
    try:
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        glomper.press("Right", f"key {VK_RIGHT}")
        glomper.tick(3)
        glomper.press("ctrl+q", f"command {CMD_EXIT}")
        check(glomper.wait_exit() == 0, "without an audio device: exit code not 0")
        notices = [line for line in glomper.stderr().splitlines() if line.startswith("glomper:")]
        check(len(notices) == 1 and "no audio device" in notices[0], f"notices: {notices}")
    finally:
        glomper.stop()


@case
def music(paths):
    """With the sound font the music is audible without long silences; a piece that ends comes
    back as the end-of-piece notification and starts again on the next tick."""
    work = fresh(paths, "music")
    glomper = Glomper(paths, work, ["--scale", "1"])
    try:
        glomper.tick(1)
        start = len(glomper.audio())
        wait_for_audio(glomper, 3)
        check(loudest(glomper.audio(), start) > 1000, "the title music is not audible")
        silence = longest_silence_seconds(glomper.audio(), start + SAMPLE_RATE * FRAME_BYTES // 2)
        check(silence < 1, f"the title music is silent for {silence:.2f} s")
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        glomper.tick(1)
        start = len(glomper.audio())
        wait_for_audio(glomper, 3)
        silence = longest_silence_seconds(glomper.audio(), start + SAMPLE_RATE * FRAME_BYTES // 2)
        check(silence < 1, f"the chase music is silent for {silence:.2f} s")
        check(glomper.stderr().count("sound font") == 0, glomper.stderr())
    finally:
        glomper.stop()

    program, media = installed_copy(paths, os.path.join(work, "short"))
    with open(os.path.join(media, "INTRO.MID"), "wb") as piece:
        piece.write(short_midi())
    glomper = Glomper(paths, work, ["--scale", "1"], program=program)
    try:
        glomper.tick(1)
        glomper.wait_for("music ended", 10)
        glomper.tick(1)
        glomper.wait_for("music ended", 10)
    finally:
        glomper.stop()


@case
def bad_files(paths):
    """A damaged table reads as the Windows program reads it; with no folder for the scores the
    game plays on and writes nothing where it was started; without its media it plays silent
    and names each missing file once."""
    work = fresh(paths, "bad_files")
    damaged = b"\xff" * 30 + b"Half"  # a short file: the first row and a piece of the second
    glomper = Glomper(paths, work, ["--scale", "1"])
    glomper.stop()
    with open(os.path.join(glomper.score_folder, "HIGHSCORE.DAT"), "wb") as table:
        table.write(damaged)
    glomper = Glomper(paths, work, ["--scale", "1"])
    try:
        replay = Replay(paths.replay, os.path.join(work, "replay"), paths.media)
        with open(os.path.join(replay.folder, "HIGHSCORE.DAT"), "wb") as table:
            table.write(damaged)
        frames = replay.frames(replay_script(glomper, ["tick 2", "frame scores.ppm"]))
        glomper.tick(2)
        glomper.expect_picture(frames[0], "damaged-table")
    finally:
        glomper.stop()

    program, _ = installed_copy(paths, os.path.join(work, "bare"), media=False)
    blocked = os.path.join(work, "blocked")
    with open(blocked, "w") as not_a_folder:
        not_a_folder.write("a file where the data folder would go\n")
    started_in = os.path.join(work, "started-in")
    os.makedirs(started_in)
    glomper = Glomper(paths, work, ["--scale", "1"], env={"XDG_DATA_HOME": blocked},
                      program=program, cwd=started_in)
    try:
        glomper.tick(3)
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        glomper.press("Right", f"key {VK_RIGHT}")
        glomper.tick(TICKS_TO_GAME_OVER)
        glomper.press("ctrl+q", f"command {CMD_EXIT}")
        check(glomper.wait_exit() == 0, "no score folder: exit code not 0")
        errors = glomper.stderr()
        check("no folder for the high scores" in errors, errors)
        for name in ("pill.wav", "INTRO.MID"):
            check(errors.count(name) == 1, f"{name} not named once: {errors}")
        check(os.listdir(started_in) == [], f"files written where it started: {os.listdir(started_in)}")
    finally:
        glomper.stop()


def as_another_user(work):
    """What runs the program without the right to write a read-only file: as root, the
    program runs as nobody (root may write anything), with a copy of the display's key it can
    read and an audio file it can write."""
    if os.geteuid() != 0:
        return (), {}
    shared = os.path.join(work, "shared")
    os.makedirs(shared)
    os.chmod(shared, 0o777)
    env = {"SDL_DISKAUDIOFILE": os.path.join(shared, "audio.raw")}
    if "XAUTHORITY" in os.environ:
        env["XAUTHORITY"] = os.path.join(shared, "xauthority")
        shutil.copy(os.environ["XAUTHORITY"], env["XAUTHORITY"])
        os.chmod(env["XAUTHORITY"], 0o644)
    return ("setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"), env


@case
def read_only_table(paths):
    """A read-only table in a read-only folder is read; the entry at a game's end is taken, the
    game plays on, and the file stays exactly as it was, with nothing left beside it."""
    work = fresh(paths, "read_only_table")
    os.chmod(work, 0o755)
    folder = os.path.join(work, "xdg", "glomper")
    os.makedirs(folder)
    table_file = os.path.join(folder, "HIGHSCORE.DAT")
    table = high_score_file([(f"Kept {i}", 0) for i in range(10)])
    with open(table_file, "wb") as out:
        out.write(table)
    os.chmod(table_file, 0o444)
    os.chmod(folder, 0o555)
    wrapper, env = as_another_user(work)
    glomper = Glomper(paths, work, ["--scale", "1"], env=env, wrapper=wrapper)
    try:
        glomper.tick(2)
        replay = Replay(paths.replay, os.path.join(work, "replay"), paths.media)
        shutil.copy(table_file, replay.folder)
        glomper.expect_picture(replay.frames(replay_script(glomper, ["tick 2", "frame t.ppm"]))[0],
                               "read-only-table")
        play_to_game_over(glomper)
        harness.run(["xdotool", "type", "--delay", "30", "New"])
        glomper.key("Return")
        glomper.wait_for("entry closed")
        glomper.wait_for(f"ticked {TICKS_TO_GAME_OVER}", 30)
        glomper.tick(2)
        glomper.press("ctrl+q", f"command {CMD_EXIT}")
        check(glomper.wait_exit() == 0, "read-only table: exit code not 0")
    finally:
        glomper.stop()
        os.chmod(folder, 0o755)
    with open(table_file, "rb") as kept:
        check(kept.read() == table, "the read-only table was changed")
    check(os.listdir(folder) == ["HIGHSCORE.DAT"], f"left beside it: {os.listdir(folder)}")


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


@case
def install_and_package(paths):
    """cmake --install lays out the program, its media, launcher entry, metadata and icons in
    their standard places, valid for the desktop's tools, and the installed copy finds its
    media; cpack makes a .deb depending on the libraries and the sound font."""
    work = fresh(paths, "install_and_package")
    prefix = os.path.join(work, "prefix")
    harness.run(["cmake", "--install", paths.build, "--prefix", prefix])
    share = os.path.join(prefix, "share")
    desktop_entry = os.path.join(share, "applications", "org.example.Glomper.desktop")
    metainfo = os.path.join(share, "metainfo", "org.example.Glomper.metainfo.xml")
    for size in (16, 24, 32, 48, 64, 128, 256):
        icon = os.path.join(share, "icons", "hicolor", f"{size}x{size}", "apps", "glomper.png")
        with open(icon, "rb") as picture:
            header = picture.read(26)
        check(struct.unpack(">II", header[16:24]) == (size, size) and header[25] == 6,
              f"{icon} is not a {size} by {size} RGBA PNG")
    for name in os.listdir(paths.media):
        check(os.path.isfile(os.path.join(share, "glomper", name)), f"{name} not installed")
    harness.run(["desktop-file-validate", desktop_entry])
    if shutil.which("appstreamcli"):
        harness.run(["appstreamcli", "validate", "--no-net", metainfo])

    glomper = Glomper(paths, work, ["--scale", "1"], program=os.path.join(prefix, "bin", "glomper"))
    try:
        frames = Replay(paths.replay, os.path.join(work, "replay"), paths.media).frames(
            replay_script(glomper, ["tick 2", "frame scores.ppm"]))
        glomper.tick(2)
        glomper.expect_picture(frames[0], "installed")
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        glomper.press("Right", f"key {VK_RIGHT}")
        glomper.tick(2)
    finally:
        glomper.stop()
    check("cannot" not in glomper.stderr(), f"the installed copy misses files: {glomper.stderr()}")

    packages = os.path.join(work, "packages")
    harness.run(["cpack", "-G", "DEB", "-B", packages], cwd=paths.build)
    deb = [name for name in os.listdir(packages) if name.endswith(".deb")]
    check(len(deb) == 1, f"cpack made {deb}")
    fields = harness.run(["dpkg-deb", "-f", os.path.join(packages, deb[0]), "Depends"], text=True).stdout
    for needed in ("fluid-soundfont-gm", "libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libfluidsynth3"):
        check(needed in fields, f"the package does not depend on {needed}: {fields}")
    contents = harness.run(["dpkg-deb", "-c", os.path.join(packages, deb[0])], text=True).stdout
    for path in ("./usr/bin/glomper", "./usr/share/glomper/INTRO.MID",
                 "./usr/share/applications/org.example.Glomper.desktop",
                 "./usr/share/metainfo/org.example.Glomper.metainfo.xml",
                 "./usr/share/icons/hicolor/256x256/apps/glomper.png"):
        check(path in contents, f"the package lacks {path}")


def wait_for_window(title):
    deadline = time.monotonic() + harness.WAIT_SECONDS
    while not windows_named(title):
        check(time.monotonic() < deadline, f"no window {title!r}")
        time.sleep(0.05)
    return windows_named(title)[0]


def wait_for_no_window(title):
    deadline = time.monotonic() + harness.WAIT_SECONDS
    while windows_named(title):
        check(time.monotonic() < deadline, f"the window {title!r} stays open")
        time.sleep(0.05)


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
