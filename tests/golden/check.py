"""Runs every golden session with one build of glomper-replay and compares what it prints and
the high-score file it leaves with the session's expected files.

usage: check.py GLOMPER_REPLAY RES_DIR [--emulator PROGRAM] [--jobs N] [--timeout SECONDS]

With --emulator the program runs through it (the Windows build through scripts/wine-run). A
session that runs longer than the timeout fails.
A mismatch names the session, the dump and the first differing field with both values.
"""

import argparse
import concurrent.futures
import os
import subprocess
import sys
import time

import golden


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("res_dir")
    parser.add_argument("--emulator")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--timeout", type=float, default=600)
    args = parser.parse_args()
    prefix = [os.path.abspath(args.emulator)] if args.emulator else []
    names = golden.session_names()
    if not names:
        print("no golden sessions in %s" % golden.SESSIONS)
        return 1
    started = time.monotonic()

    def check(name):
        try:
            result = golden.run_session(args.program, args.res_dir, name, prefix, args.timeout)
        except subprocess.TimeoutExpired:
            return name, ["ran longer than %g s" % args.timeout], 0
        return name, golden.compare(name, result), len(result.output.splitlines())

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for name, problems, dumps in pool.map(check, names):
            if problems:
                failed += 1
                print("FAIL %s" % name)
                for problem in problems:
                    print("    " + problem)
            else:
                print("ok   %s (%d dumps)" % (name, dumps))
    print("%d of %d sessions match, %.1f s" % (len(names) - failed, len(names),
                                               time.monotonic() - started))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
