"""Runs glomper.exe under Wine beside the test driver, and talks to the driver."""

import os
import queue
import signal
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from resource_ids import (CMD_ABOUT, CMD_EXIT, CMD_NEW_GAME, CMD_PAUSE_GAME,  # noqa: E402
                          CMD_VERSION, IDC_ENTRY_NAME)
from core_constants import (TICK_PERIOD_MS, VKEY_CONTROL, VKEY_DOWN, VKEY_ESCAPE,  # noqa: E402
                            VKEY_LEFT, VKEY_RETURN, VKEY_RIGHT, VKEY_TAB, VKEY_UP)
from images import read_ppm  # noqa: E402
from screens import Atlas, parse_watch  # noqa: E402

# Window messages the cases send.
WM_KEYDOWN = 0x0100
WM_COMMAND = 0x0111
IDOK = 1
IDCANCEL = 2

# One reply of the driver takes at most this long; finding a window may take longer.
REPLY_SECONDS = 20
START_SECONDS = 30


class HarnessError(Exception):
    pass


def windows_path(path):
    """The path of a host file as Wine's drive Z: names it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def start(command, cwd=None, pipes=False, trace=None):
    """A Wine process in a session of its own, so that it can be ended with everything below it.
    It keeps Python's ignoring of SIGXFSZ (and SIGPIPE): a write cut short by a file-size limit
    then fails as on a full disk instead of killing the process. `trace`, (channels, file),
    writes those of Wine's trace channels into the file."""
    environment = None
    errors = subprocess.DEVNULL
    if trace:
        channels, path = trace
        environment = dict(os.environ, GLOMPER_WINEDEBUG=channels)
        errors = open(path, "wb")
    try:
        return subprocess.Popen(
            command,
            cwd=cwd,
            env=environment,
            stdin=subprocess.PIPE if pipes else subprocess.DEVNULL,
            stdout=subprocess.PIPE if pipes else subprocess.DEVNULL,
            stderr=errors,
            text=pipes,
            start_new_session=True,
            restore_signals=False,
        )
    finally:
        if trace:
            errors.close()


def end(process):
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGKILL)
    process.wait()


class Driver:
    """The driver program: one command a line in, one reply a line out."""

    def __init__(self, wine_run, driver_exe):
        self.process = start([wine_run, driver_exe], pipes=True)
        self.replies = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            self.replies.put(line.rstrip("\n"))
        self.replies.put(None)

    def __call__(self, *words, seconds=REPLY_SECONDS):
        line = " ".join(str(word) for word in words)
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        try:
            reply = self.replies.get(timeout=seconds)
        except queue.Empty:
            raise HarnessError(f"driver: no reply to '{line}' within {seconds} s") from None
        if reply is None:
            raise HarnessError(f"driver: ended while answering '{line}'")
        if not reply.startswith("ok"):
            raise HarnessError(f"driver: '{line}' answered '{reply}'")
        return reply[3:]

    def numbers(self, *words, **options):
        return [int(word) for word in self(*words, **options).split()]

    def close(self):
        self.process.stdin.close()
        try:
            self.process.wait(timeout=REPLY_SECONDS)
        except subprocess.TimeoutExpired:
            end(self.process)


class Glomper:
    """glomper.exe running under Wine, with a driver attached to its window. `launched` is the
    tick count just before the program was started. `trace`, (channels, file), writes those of
    Wine's trace channels of the program into the file."""

    def __init__(self, paths, exe=None, cwd=None, trace=None):
        self.exe = exe or paths.exe
        self.driver = Driver(paths.wine_run, paths.driver)
        self.process = None
        try:
            self.launched = int(self.driver("now"))
            self.process = start([paths.wine_run, windows_path(self.exe)],
                                 cwd=cwd or os.path.dirname(self.exe), trace=trace)
            self.driver("find", START_SECONDS, seconds=START_SECONDS + REPLY_SECONDS)
        except HarnessError as error:
            code = self.process.poll() if self.process else None
            self.__exit__()
            if code is not None:
                raise HarnessError(f"{error}; the program ended with exit code {code}") from None
            raise

    def __enter__(self):
        return self

    def __exit__(self, *error):
        self.driver.close()
        if self.process:
            end(self.process)

    def unix_pid(self):
        """The process id of the program itself, below Wine's start-up script."""
        for entry in os.listdir("/proc"):
            try:
                with open(f"/proc/{entry}/comm") as file:
                    name = file.read().strip()
                if name == os.path.basename(self.exe) and os.getsid(int(entry)) == self.process.pid:
                    return int(entry)
            except (OSError, ValueError):
                continue
        raise HarnessError(f"no process named {os.path.basename(self.exe)} in the program's session")

    def command(self, number):
        """A menu command, sent: the window procedure's result."""
        return int(self.driver("send", WM_COMMAND, number, 0))

    def commands_together(self, *numbers):
        """Menu commands posted at once, all handled before the next timer tick."""
        self.driver("together", *(f"{WM_COMMAND}:{number}:0" for number in numbers))

    def capture(self, path):
        """The client area as shown, into a PPM file."""
        self.driver("capture", windows_path(path))
        return path

    def picture(self, path):
        """The client area as shown, through a PPM file."""
        return read_ppm(self.capture(path))

    def watch(self, frames, seconds):
        """The next `frames` pictures that come up (fewer if `seconds` pass first), as Frames."""
        return parse_watch(self.driver("watch", frames, seconds, seconds=seconds + REPLY_SECONDS))

    def watch_until(self, wanted, seconds):
        """The pictures that come up until one is `wanted` (a test of a Frame), that one last;
        None when none is within `seconds`. The first is the picture up now, if it is new to
        the watch."""
        frames = []
        deadline = time.monotonic() + seconds
        while (left := deadline - time.monotonic()) > 0:
            for frame in self.watch(1, left):
                frames.append(frame)
                if wanted(frame):
                    return frames
        return None

    def atlas(self, path):
        """The program's sprite atlas, through a PPM file."""
        self.driver("atlas", windows_path(self.exe), windows_path(path))
        return Atlas(read_ppm(path))

    def one_to_one(self):
        """Checks the client area has the back buffer's size, so that captures show it pixel for
        pixel: the program's first client area has it."""
        size = self.driver.numbers("client")
        if size != [400, 420]:
            raise HarnessError(f"client area {size}, not the back buffer's 400 by 420")

    def texts(self, background, path, texts):
        """The (x, y, bytes) texts drawn over the background picture as the program draws text,
        into the file `path`; the font's height and face name."""
        items = [f"{x}:{y}:{text.hex()}" for x, y, text in texts]
        return self.driver("texts", windows_path(background), windows_path(path), *items)

    def wait_for_exit(self):
        """The exit code, as the driver saw it and as Wine passed it on; they must agree."""
        code = int(self.driver("wait-exit", REPLY_SECONDS, seconds=2 * REPLY_SECONDS))
        wine_code = self.process.wait(timeout=REPLY_SECONDS)
        if code != wine_code:
            raise HarnessError(f"exit code {code} in Windows, but {wine_code} from Wine")
        return code

