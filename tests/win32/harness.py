"""Runs glomper.exe under Wine beside the test driver, and talks to the driver."""

import os
import queue
import signal
import subprocess
import threading
import time

from images import read_ppm
from screens import Atlas

# Window messages and keys the cases send.
WM_KEYDOWN = 0x0100
WM_COMMAND = 0x0111
VK_TAB = 0x09
VK_RETURN = 0x0D
VK_CONTROL = 0x11
VK_ESCAPE = 0x1B
VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN = 0x25, 0x26, 0x27, 0x28
IDOK = 1
IDCANCEL = 2
CMD_NEW_GAME = 200
CMD_PAUSE_GAME = 210
CMD_VERSION = 515
CMD_ABOUT = 520
CMD_EXIT = 999

# One reply of the driver takes at most this long; finding a window may take longer.
REPLY_SECONDS = 20
START_SECONDS = 30


class HarnessError(Exception):
    pass


def windows_path(path):
    """The path of a host file as Wine's drive Z: names it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def start(command, cwd=None, pipes=False):
    """A Wine process in a session of its own, so that it can be ended with everything below it."""
    return subprocess.Popen(
        command,
        cwd=cwd,
        stdin=subprocess.PIPE if pipes else subprocess.DEVNULL,
        stdout=subprocess.PIPE if pipes else subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
        text=pipes,
        start_new_session=True,
    )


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
    """glomper.exe running under Wine, with a driver attached to its window."""

    def __init__(self, paths, exe=None, cwd=None):
        self.exe = exe or paths.exe
        self.process = start([paths.wine_run, windows_path(self.exe)],
                             cwd=cwd or os.path.dirname(self.exe))
        self.driver = Driver(paths.wine_run, paths.driver)
        try:
            self.driver("find", START_SECONDS, seconds=START_SECONDS + REPLY_SECONDS)
        except HarnessError:
            self.__exit__()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *error):
        self.driver.close()
        end(self.process)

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

    def wait_for_exit(self):
        """The exit code, as the driver saw it and as Wine passed it on; they must agree."""
        code = int(self.driver("wait-exit", REPLY_SECONDS, seconds=2 * REPLY_SECONDS))
        wine_code = self.process.wait(timeout=REPLY_SECONDS)
        if code != wine_code:
            raise HarnessError(f"exit code {code} in Windows, but {wine_code} from Wine")
        return code


def settle(ticks=4):
    """Long enough for a few 120 ms timer ticks to draw and reach the screen."""
    time.sleep(0.12 * ticks)
