"""The desktop program under test: started on the display of the case, driven with real X input
(xdotool), its window captured (ImageMagick's import), and its test-control lines read.

With GLOMPER_TEST_CONTROL=1 the program runs on a virtual clock and ticks only when told
("tick N" on its standard input); it tells on standard output what it did. Everything else is
the program as shipped.
"""

import json
import os
import re
import shutil
import signal
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from resource_ids import CMD_ABOUT, CMD_EXIT, CMD_NEW_GAME, CMD_PAUSE_GAME, CMD_VERSION  # noqa: E402
from core_constants import TEST_CLOCK_START, VKEY_DOWN, VKEY_LEFT, VKEY_RIGHT, VKEY_UP  # noqa: E402

WAIT_SECONDS = 20
# The colour of the hint's text.
HINT_INK = b"\xff\xff\x00"
PICTURE_WIDTH = 400
PICTURE_HEIGHT = 420
# Keys as the program reports them: Windows virtual-key codes (and the menu's command ids).
VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN = VKEY_LEFT, VKEY_UP, VKEY_RIGHT, VKEY_DOWN


class CaseFailure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise CaseFailure(message)


def run(command, **options):
    return subprocess.run(command, check=True, capture_output=True, timeout=WAIT_SECONDS, **options)


def read_ppm(data):
    """(width, height, RGB bytes) of a binary PPM."""
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    check(fields[0] == b"P6" and fields[3] == b"255", "not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:at + 1 + 3 * width * height]
    check(len(pixels) == 3 * width * height, "PPM shorter than its size")
    return width, height, pixels


def placed(output_width, output_height):
    """Where the window shows the picture: the largest whole factor that fits, centred."""
    factor = max(1, min(output_width // PICTURE_WIDTH, output_height // PICTURE_HEIGHT))
    width, height = PICTURE_WIDTH * factor, PICTURE_HEIGHT * factor
    return (output_width - width) // 2, (output_height - height) // 2, factor


def shown_in_window(frame, output_width, output_height):
    """The window's whole picture for a 400 by 420 frame: scaled, centred, black around it."""
    _, _, pixels = frame
    left, top, factor = placed(output_width, output_height)
    black_row = bytes(3 * output_width)
    rows = [black_row] * output_height
    for y in range(PICTURE_HEIGHT):
        source = pixels[3 * PICTURE_WIDTH * y:3 * PICTURE_WIDTH * (y + 1)]
        scaled = b"".join(source[3 * x:3 * x + 3] * factor for x in range(PICTURE_WIDTH))
        row = bytes(3 * left) + scaled + bytes(3 * (output_width - left - len(scaled) // 3))
        for k in range(factor):
            rows[top + factor * y + k] = row
    return output_width, output_height, b"".join(rows)


def differing_pixels(a, b):
    if a[:2] != b[:2]:
        return -1
    pa, pb = a[2], b[2]
    return sum(1 for i in range(0, len(pa), 3) if pa[i:i + 3] != pb[i:i + 3])


def write_ppm(path, image):
    width, height, pixels = image
    with open(path, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (width, height) + pixels)


class Replay:
    """glomper-replay on a script in a folder of its own: the frames of the same moments."""

    def __init__(self, program, folder, media_folder):
        self.program = program
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        for name in os.listdir(media_folder):
            shutil.copy(os.path.join(media_folder, name), folder)

    def dumps(self, script):
        """Runs the script; the state each `dump` line wrote, in order."""
        result = subprocess.run([self.program], input=script.encode(), cwd=self.folder,
                                capture_output=True, timeout=120)
        check(result.returncode == 0, f"glomper-replay failed: {result.stderr.decode()}")
        return [json.loads(line) for line in result.stdout.decode().splitlines()]

    def frames(self, script):
        """Runs the script; each `frame NAME` line gives a frame, returned in order."""
        names = re.findall(r"^frame (\S+)$", script, re.M)
        result = subprocess.run([self.program], input=script.encode(), cwd=self.folder,
                                capture_output=True, timeout=120)
        check(result.returncode == 0, f"glomper-replay failed: {result.stderr.decode()}")
        frames = []
        for name in names:
            with open(os.path.join(self.folder, name), "rb") as image:
                frames.append(read_ppm(image.read()))
        return frames


class Glomper:
    """One run of the program with its own data, audio file and control lines."""

    def __init__(self, paths, work, args=(), env=None, program=None, cwd=None, wrapper=(),
                 expect_window=True):
        self.paths = paths
        self.work = work
        self.data_home = os.path.join(work, "xdg")
        self.score_folder = os.path.join(self.data_home, "glomper")
        self.config_home = os.path.join(work, "config")
        self.settings_file = os.path.join(self.config_home, "glomper", "settings.conf")
        self.audio_file = os.path.join(work, "audio.raw")
        os.makedirs(self.data_home, exist_ok=True)
        environment = dict(os.environ)
        environment.pop("SDL_SOUNDFONTS", None)
        environment.update({"GLOMPER_TEST_CONTROL": "1", "XDG_DATA_HOME": self.data_home,
                            "XDG_CONFIG_HOME": self.config_home,
                            "SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": self.audio_file})
        environment.update(env or {})
        self.stderr_path = os.path.join(work, "stderr.txt")
        self.stderr_file = open(self.stderr_path, "wb")
        # A session of its own, so that stop() ends whatever the program started with it.
        self.process = subprocess.Popen([*wrapper, program or paths.glomper, *args],
                                        stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=self.stderr_file,
                                        env=environment, cwd=cwd, start_new_session=True)
        self.lines = []
        self.seen = 0
        self.changed = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()
        ready = self.wait_for(r"ready (\d+) (\d+) (\d+)")
        self.width, self.height, self.clock = (int(v) for v in ready.groups())
        # Where the program shows how to start, between games, over the picture.
        hints = [re.fullmatch(r"hint (\d+) (\d+) (\d+) (\d+)", line) for line in self.lines]
        self.hint = next(tuple(int(v) for v in match.groups()) for match in hints if match)
        check(self.clock == TEST_CLOCK_START,
              f"the virtual clock starts at {self.clock}, not at {TEST_CLOCK_START}")
        if expect_window:
            self.window = self._find_window()
            run(["xdotool", "windowfocus", "--sync", self.window])

    def _read(self):
        for raw in self.process.stdout:
            with self.changed:
                self.lines.append(raw.decode(errors="replace").rstrip("\n"))
                self.changed.notify_all()
        with self.changed:
            self.lines.append(None)
            self.changed.notify_all()

    def _find_window(self):
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--pid", str(self.process.pid)],
                                   capture_output=True, text=True).stdout.split()
            if found:
                return found[0]
            if self.process.poll() is not None:
                raise CaseFailure(f"the program ended before its window appeared: "
                                  f"{self.ended()}")
            time.sleep(0.05)
        raise CaseFailure(f"the program's window did not appear; {self.stderr()}")

    def ended(self):
        """How the program ended: its exit status and its standard error."""
        self.process.wait(WAIT_SECONDS)
        return f"exit status {self.process.returncode}, standard error: {self.stderr()!r}"

    def wait_for(self, pattern, seconds=WAIT_SECONDS):
        """The next line from the program matching `pattern` (lines before it are passed)."""
        deadline = time.monotonic() + seconds
        with self.changed:
            while True:
                while self.seen < len(self.lines):
                    line = self.lines[self.seen]
                    self.seen += 1
                    if line is None:
                        raise CaseFailure(f"the program ended while waiting for {pattern!r}; "
                                          f"it said {self.lines[:-1]}; {self.ended()}")
                    match = re.fullmatch(pattern, line)
                    if match:
                        return match
                left = deadline - time.monotonic()
                if left <= 0:
                    raise CaseFailure(f"no line {pattern!r} within {seconds} s; it said "
                                      f"{self.lines}")
                self.changed.wait(left)

    def said_since(self, mark):
        with self.changed:
            return [line for line in self.lines[mark:] if line is not None]

    def mark(self):
        with self.changed:
            return len(self.lines)

    def send(self, line):
        self.process.stdin.write((line + "\n").encode())
        self.process.stdin.flush()

    def tick(self, count=1):
        self.send(f"tick {count}")
        self.wait_for(f"ticked {count}", WAIT_SECONDS + count * 0.05)

    def key(self, *keys):
        run(["xdotool", "key", "--delay", "30", *keys])

    def press(self, key, reported):
        """A real key press, waited for until the program has taken it."""
        self.key(key)
        self.wait_for(reported)

    def capture(self):
        result = run(["import", "-window", self.window, "-depth", "8", "ppm:-"])
        return read_ppm(result.stdout)

    def hint_band(self, image):
        """The window's pixels where the hint shows, row by row, and the expected frame's there
        replaced by them."""
        width, height, pixels = image
        left, top, factor = placed(width, height)
        x, y, band_width, band_height = self.hint
        rows = []
        for row in range(top + factor * y, top + factor * (y + band_height)):
            start = 3 * (width * row + left + factor * x)
            rows.append((start, pixels[start:start + 3 * factor * band_width]))
        return rows

    def shows_hint(self, shown=True):
        """The window comes to show the hint's yellow in its band (or, with `shown` false,
        shows none there)."""
        deadline = time.monotonic() + 5
        while True:
            band = self.hint_band(self.capture())
            inked = any(row[i:i + 3] == HINT_INK for _, row in band for i in range(0, len(row), 3))
            if inked == shown or time.monotonic() > deadline:
                return inked == shown
            time.sleep(0.1)

    def with_hint(self, expected, captured):
        """`expected` with the hint's band as the window shows it, when the window shows the
        hint's yellow there; else nothing."""
        band = self.hint_band(captured)
        if not any(row[i:i + 3] == HINT_INK for _, row in band for i in range(0, len(row), 3)):
            return None
        pixels = bytearray(expected[2])
        for start, row in band:
            pixels[start:start + len(row)] = row
        return expected[0], expected[1], bytes(pixels)

    def expect_picture(self, frame, name, hint=False):
        """The window comes to show `frame` (400 by 420) as it should at its size; with `hint`,
        the hint over it (between games), which the frame of glomper-replay has not."""
        expected = shown_in_window(frame, self.width, self.height)
        deadline = time.monotonic() + 5
        while True:
            captured = self.capture()
            if (self.with_hint(expected, captured) if hint else expected) == captured:
                return
            if time.monotonic() > deadline:
                write_ppm(os.path.join(self.work, name + "-window.ppm"), captured)
                write_ppm(os.path.join(self.work, name + "-expected.ppm"), expected)
                raise CaseFailure(f"{name}: the window differs from the replay's frame in "
                                  f"{differing_pixels(captured, expected)} pixels (pictures in "
                                  f"{self.work})")
            time.sleep(0.1)

    def audio(self):
        with open(self.audio_file, "rb") as audio:
            return audio.read()

    def stderr(self):
        if not self.stderr_file.closed:
            self.stderr_file.flush()
        with open(self.stderr_path, "rb") as text:
            return text.read().decode(errors="replace")

    def wait_exit(self, seconds=WAIT_SECONDS):
        code = self.process.wait(seconds)
        self.stderr_file.close()
        return code

    def stop(self):
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        self.stderr_file.close()
