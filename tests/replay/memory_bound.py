"""glomper-replay holds what the next dump will print folded, so memory does not grow with the
ticks run between two dumps.

usage: memory_bound.py GLOMPER_REPLAY

Runs a short script and a long one without dumps (attract screens, play, a paused game) and
compares their peak resident sets. Unfolded, the long one would take about 150 MB.
"""

import os
import subprocess
import sys
import tempfile

LONG = "tick 50000\ncommand new\nkey left\ntick 50000\ncommand pause\ntick 50000\n"
SHORT = "tick 10\ncommand new\nkey left\ntick 10\ncommand pause\ntick 10\n"
ALLOWED_GROWTH_KIB = 16 * 1024


def peak_kib(program, script):
    with tempfile.TemporaryDirectory(prefix="glomper-replay-") as folder:
        child = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 cwd=folder)
        child.stdin.write(script.encode())
        child.stdin.close()
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit("glomper-replay ended with code %d" % child.returncode)
    return usage.ru_maxrss


def main():
    program = os.path.abspath(sys.argv[1])
    short = peak_kib(program, SHORT)
    long = peak_kib(program, LONG)
    print("peak resident set: %d KiB after 30 ticks, %d KiB after 150,000" % (short, long))
    if long - short > ALLOWED_GROWTH_KIB:
        print("memory grew by %d KiB between dumps" % (long - short))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
