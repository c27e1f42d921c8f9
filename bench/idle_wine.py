#!/usr/bin/env python3
"""glomper.exe against the bare window under Wine: idle CPU on the attract screens and the time
from start to the first visible window, each as a ratio of the two measured in the same run.

    python3 bench/idle_wine.py [--build build/windows] [--rounds 3] [--seconds 20]

The two programs run one after the other, in alternating order, for several rounds; each is
measured on its own, with the CPU time of its processes plus that of the wine server over a fixed
window. The figures printed last are the medians of the rounds' ratios, one line each:

    ratio idle_wine FIGURE
    ratio start_wine FIGURE

The X server's share is shown beside each measurement, but it is not part of the ratios. Without a
display the script runs itself on a virtual one (xvfb-run -a).
"""

import argparse
import ctypes
import ctypes.util
import os
import shutil
import signal
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GLOMPER_CAPTION = "Glomper - by the Glomper developers"
BARE_CAPTION = "Bare window"
IS_VIEWABLE = 2


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                ("depth", ctypes.c_int), ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong),
                ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
                ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
                ("screen", ctypes.c_void_p)]


class Display:
    """Just enough of Xlib to see whether a top-level window of a caption is shown."""

    ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)

    def __init__(self):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 4
        self.x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                                ctypes.c_void_p]
        self.x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        # Windows come and go while they are looked at: their errors are no concern here.
        self.ignore = self.ERROR_HANDLER(lambda display, event: 0)
        self.x.XSetErrorHandler(self.ignore)
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("cannot open the X display")
        self.root = self.x.XDefaultRootWindow(self.display)

    def shows(self, caption):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.display, self.root, ctypes.byref(root),
                                 ctypes.byref(parent), ctypes.byref(children),
                                 ctypes.byref(count)):
            return False
        try:
            return any(self._shown_with(children[i], caption) for i in range(count.value))
        finally:
            if children:
                self.x.XFree(children)

    def _shown_with(self, window, caption):
        attributes = XWindowAttributes()
        if not self.x.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return False
        if attributes.map_state != IS_VIEWABLE:
            return False
        name = ctypes.c_char_p()
        if not self.x.XFetchName(self.display, window, ctypes.byref(name)) or not name.value:
            return False
        found = name.value.decode("latin-1")
        self.x.XFree(name)
        return found == caption


def wine_environment():
    """The environment of the project's Wine prefix, made ready by scripts/wine-env.sh."""
    script = os.path.join(ROOT, "scripts", "wine-env.sh")
    dump = subprocess.run(["bash", "-c", f'source "{script}" && env -0'], check=True,
                          capture_output=True).stdout
    return dict(entry.split("=", 1) for entry in dump.decode().split("\0") if "=" in entry)


def stat_fields(pid):
    """The fields of /proc/PID/stat after the command name, or None once the process is gone."""
    try:
        with open(f"/proc/{pid}/stat") as file:
            text = file.read()
    except OSError:
        return None
    return text[text.rindex(")") + 2:].split()


def cpu_seconds(pid):
    """CPU time of all the threads of a process, from the scheduler's nanosecond counts (a clock
    tick of /proc/PID/stat is too coarse for a process that is mostly asleep)."""
    total = 0
    try:
        threads = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return 0.0
    for thread in threads:
        try:
            with open(f"/proc/{pid}/task/{thread}/schedstat") as file:
                total += int(file.read().split()[0])
        except (OSError, IndexError, ValueError):
            pass
    return total / 1e9


def session_members(session):
    """The processes of a session: a program started under Wine and whatever it started."""
    members = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            fields = stat_fields(int(entry))
            if fields and int(fields[3]) == session:
                members.append(int(entry))
    return members


def x_server_pid():
    """The Xvfb of this display, for its share of the work; None when it is not found."""
    number = os.environ.get("DISPLAY", "").lstrip(":").split(".")[0]
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as file:
                words = file.read().split(b"\0")
        except OSError:
            continue
        if words and os.path.basename(words[0]) == b"Xvfb" and f":{number}".encode() in words:
            return int(entry)
    return None


def start_program(exe, env):
    """The program under Wine in a session of its own, so that all it starts can be found."""
    return subprocess.Popen(["wine", exe], cwd=os.path.dirname(exe), env=env,
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)


def end_program(program):
    os.killpg(program.pid, signal.SIGKILL)
    program.wait()
    # Let the wine server finish with the process before the next one starts.
    time.sleep(1)


def seconds_to_window(program, caption, display):
    launched = time.monotonic()
    while not display.shows(caption):
        if program.poll() is not None or time.monotonic() - launched > 60:
            raise SystemExit(f"no window '{caption}'")
        time.sleep(0.002)
    return time.monotonic() - launched


def start_seconds(exe, caption, env, display):
    """The time from starting the program to its first visible window."""
    program = start_program(exe, env)
    try:
        return seconds_to_window(program, caption, display)
    finally:
        end_program(program)


def idle_share(exe, caption, env, processes, display, args):
    """The share of a core that the program's processes and the given others (the wine server,
    the X server) take over the measuring window, once it has shown its window."""
    program = start_program(exe, env)
    try:
        seconds_to_window(program, caption, display)
        time.sleep(args.warmup)
        watched = session_members(program.pid) + processes

        def spent():
            return [cpu_seconds(pid) for pid in watched]

        before = spent()
        began = time.monotonic()
        time.sleep(args.seconds)
        elapsed = time.monotonic() - began
        return [(after - earlier) / elapsed for after, earlier in zip(spent(), before)]
    finally:
        end_program(program)


def run(args):
    env = wine_environment()
    glomper = os.path.abspath(args.glomper or os.path.join(args.build, "glomper.exe"))
    bare = os.path.abspath(os.path.join(args.build, "bench", "bare_win32_window.exe"))
    for exe in (glomper, bare):
        if not os.path.isfile(exe):
            raise SystemExit(f"no {exe}: build the windows preset first")
    # A wine server of our own that stays for the whole run, so that neither program pays for
    # its start, and Wine's own services started once, outside the measured sessions.
    wineserver = subprocess.Popen(["wineserver", "-f", "-p"], env=env, start_new_session=True)
    try:
        time.sleep(0.5)
        if wineserver.poll() is not None:
            raise SystemExit("a wine server already runs in this prefix: stop what uses it first")
        subprocess.run(["wine", "cmd", "/c", "exit"], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        display = Display()
        xserver = x_server_pid()
        programs = {"bare": (bare, BARE_CAPTION), "glomper": (glomper, GLOMPER_CAPTION)}
        idle_ratios, start_ratios = [], []
        for number in range(args.rounds):
            order = ["bare", "glomper"] if number % 2 == 0 else ["glomper", "bare"]
            share, start = {}, {}
            for name in order:
                exe, caption = programs[name]
                starts = [start_seconds(exe, caption, env, display) for _ in range(args.starts)]
                start[name] = statistics.median(starts)
                *own, server, x = idle_share(exe, caption, env, [wineserver.pid, xserver or 0],
                                             display, args)
                share[name] = sum(own) + server
                print(f"round {number + 1} {name:8} start {start[name]:6.3f} s  "
                      f"cpu {100 * share[name]:5.2f}% (wine server {100 * server:5.2f}%, "
                      f"X server {100 * x:5.2f}%)", flush=True)
            idle_ratios.append(share["glomper"] / share["bare"])
            start_ratios.append(start["glomper"] / start["bare"])
            print(f"round {number + 1} idle {idle_ratios[-1]:.2f} start {start_ratios[-1]:.2f}",
                  flush=True)
        print(f"ratio idle_wine {statistics.median(idle_ratios):.2f}")
        print(f"ratio start_wine {statistics.median(start_ratios):.2f}")
    finally:
        wineserver.terminate()
        wineserver.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "windows"))
    parser.add_argument("--glomper", help="another glomper.exe (with its media beside it)")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=20,
                        help="length of each measuring window")
    parser.add_argument("--starts", type=int, default=3,
                        help="starts of each program a round, timed to the first window")
    parser.add_argument("--warmup", type=float, default=3,
                        help="seconds between the first window and the measuring window")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        if not shutil.which("xvfb-run"):
            raise SystemExit("no display and no xvfb-run")
        return subprocess.call(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable,
                                *sys.argv])
    run(args)
    return 0


if __name__ == "__main__":
    sys.exit(main())
