"""What the desktop cases share: the case registry, fresh folders, replay scripts that start
as the program did, high-score files, audio measures, an installed copy, short pieces of music,
a game played to its end, and a window manager."""

import contextlib
import os
import shutil
import struct
import subprocess
import tempfile
import time
import wave

import harness
from harness import CMD_NEW_GAME, PICTURE_HEIGHT, VK_RIGHT, Glomper, check

CASES = {}
# Enough ticks for a game in which the player only runs into a wall to end.
TICKS_TO_GAME_OVER = 120
SAMPLE_RATE = 44100
FRAME_BYTES = 4  # 16-bit stereo
HIGH_SCORE_FILE_SIZE = 280


def case(function):
    """Registers a case under its function's name."""
    CASES[function.__name__] = function
    return function


def row_replays(path):
    """The replays a rows' replay file holds, each as its bytes."""
    with open(path, "rb") as kept:
        data = kept.read()
    check(data[:4] == b"GLRR", f"{path} is no rows' replay file")
    version, count = struct.unpack("<II", data[4:12])
    check(version == 1 and 0 < count <= 10, f"{path}: version {version}, {count} replays")
    replays, at = [], 12
    for _ in range(count):
        (length,) = struct.unpack("<I", data[at:at + 4])
        replays.append(data[at + 4:at + 4 + length])
        at += 4 + length
    return replays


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


def seed_old_rows(paths, work):
    """Starts the program once, so that it makes its data folder, and puts ten rows of no points
    there: any score of the next game earns a row. Returns the data folder."""
    glomper = Glomper(paths, work, ["--scale", "1"])
    try:
        with open(os.path.join(glomper.score_folder, "HIGHSCORE.DAT"), "wb") as table:
            table.write(high_score_file([(f"Old {i}", 0) for i in range(10)]))
    finally:
        glomper.stop()
    return glomper.score_folder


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


def short_intro_copy(paths, folder):
    """An installed copy (see installed_copy) whose title piece is one short note; its program."""
    program, media = installed_copy(paths, folder)
    with open(os.path.join(media, "INTRO.MID"), "wb") as piece:
        piece.write(short_midi())
    return program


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


def shows_notice(glomper):
    """The window shows a notice's grey-edged band over the bottom of the picture."""
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        pixels = glomper.capture()[2]
        at = 3 * (glomper.width * (PICTURE_HEIGHT - 5) + 4)
        if pixels[at:at + 3] == b"\x80\x80\x80":
            return True
        time.sleep(0.1)
    return False


def box_button(glomper):
    """Where the box just opened has its button in the picture: x, y, width, height."""
    return [int(v) for v in glomper.wait_for(r"box button (\d+) (\d+) (\d+) (\d+)").groups()]


def shows_box(glomper, button, factor):
    """The window shows the box's grey face just above its framed button, at the scale."""
    deadline = time.monotonic() + 5
    x, y = button[0] + 2, button[1]
    while time.monotonic() < deadline:
        pixels = glomper.capture()[2]
        face = pixels[3 * (glomper.width * (y - 3) * factor + x * factor):][:3]
        frame = pixels[3 * (glomper.width * y * factor + x * factor):][:3]
        if face == b"\xc0\xc0\xc0" and frame == b"\x00\x00\x00":
            return True
        time.sleep(0.1)
    return False


class AnotherUser:
    """Where the program runs without the right to write what a case makes read-only: as root
    it runs as nobody (root may write anything), as any other user as that user. Either way a
    copy of the program and its media, the display's key and the case's files lie in a folder
    of its own under the system's temporary folder, which nobody can reach wherever the tests
    were started from (a private home folder included). Use it in a `with` block."""

    def __init__(self, paths):
        self.folder = tempfile.mkdtemp(prefix="glomper-case-")
        os.chmod(self.folder, 0o755)
        self.program, _ = installed_copy(paths, os.path.join(self.folder, "copy"))
        self.work = os.path.join(self.folder, "work")
        os.makedirs(self.work)
        os.chmod(self.work, 0o777)
        self.wrapper, self.env = (), {}
        if os.geteuid() != 0:
            return
        self.wrapper = ("setpriv", "--reuid=65534", "--regid=65534", "--clear-groups")
        if "XAUTHORITY" in os.environ:
            self.env["XAUTHORITY"] = os.path.join(self.folder, "xauthority")
            shutil.copy(os.environ["XAUTHORITY"], self.env["XAUTHORITY"])
            os.chmod(self.env["XAUTHORITY"], 0o644)

    def own(self, path):
        """Gives `path` to the user the program runs as."""
        if os.geteuid() == 0:
            os.chown(path, 65534, 65534)

    def start(self, paths, args, env=None):
        return Glomper(paths, self.work, args, env={**self.env, **(env or {})},
                       program=self.program, wrapper=self.wrapper)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        shutil.rmtree(self.folder, ignore_errors=True)


WINDOW_MANAGER_START_SECONDS = 90


@contextlib.contextmanager
def window_manager():
    """A window manager on the display while the block runs (it is what makes a window
    fullscreen or minimised on X); it ends with the block."""
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        # Its first start on a fresh system, under a full test run's load, has been seen to take
        # longer than a window's wait.
        deadline = time.monotonic() + WINDOW_MANAGER_START_SECONDS
        while "window id" not in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                                capture_output=True, text=True).stdout:
            check(time.monotonic() < deadline and manager.poll() is None, "no window manager")
            time.sleep(0.05)
        # The manager names itself before it is done starting; a window it has taken on shows
        # that it answers a window's mapping, which the program waits for when it shows its own.
        probe = subprocess.Popen(
            ["xmessage", "-timeout", str(WINDOW_MANAGER_START_SECONDS), "probe"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            while "0x" not in subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"],
                                             capture_output=True, text=True).stdout:
                check(time.monotonic() < deadline and manager.poll() is None,
                      "the window manager takes on no window")
                time.sleep(0.05)
        finally:
            probe.kill()
            probe.wait()
        while "0x" in subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"],
                                     capture_output=True, text=True).stdout:
            check(time.monotonic() < deadline, "the window manager keeps a closed window")
            time.sleep(0.05)
        yield
    finally:
        manager.kill()
        manager.wait()
