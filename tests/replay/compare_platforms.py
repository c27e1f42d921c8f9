"""The Windows build of glomper-replay, under Wine, must dump exactly what the host build dumps.

usage: compare_platforms.py NATIVE_REPLAY WINDOWS_REPLAY WINE_RUN RES_DIR TICKS
"""

import os
import sys

import long_session
import replay


def main():
    native, windows, wine_run, res_dir, ticks = sys.argv[1:6]
    script, _ = long_session.generate(int(ticks))
    host = replay.run(native, script, media_from=res_dir)
    guest = replay.run(windows, script, media_from=res_dir, command_prefix=[os.path.abspath(wine_run)])
    if host.returncode != 0 or guest.returncode != 0:
        print("exit codes: host %d, Windows %d\n%s%s" % (host.returncode, guest.returncode,
                                                          host.stderr, guest.stderr))
        return 1
    host_lines = host.stdout.splitlines()
    guest_lines = guest.stdout.splitlines()
    for number, (a, b) in enumerate(zip(host_lines, guest_lines)):
        if a != b:
            print("dump %d differs:\nhost:    %s\nWindows: %s" % (number, a[:400], b[:400]))
            return 1
    if len(host_lines) != len(guest_lines) or not host_lines:
        print("dump counts differ: host %d, Windows %d" % (len(host_lines), len(guest_lines)))
        return 1
    print("%s ticks: %d identical dumps" % (ticks, len(host_lines)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
