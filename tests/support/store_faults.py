"""Faults of the file system for the high-score table's store, made by strace's injection on
the real program: every system call it makes on the table, on the table's temporary files and on
their folder is found by tracing one clean run, then failed one at a time, at each of its
positions, with each fault below. strace -D keeps the program's own process id (the desktop
cases find its window by it) and -P counts only the calls on those paths, so position N of a
call is the same in the clean run and the failed one."""

import os
import re
import subprocess
import tempfile

TABLE_FILE = "HIGHSCORE.DAT"
# What a save left beside the table: under the first name when it took no hold on the table,
# else under the first of the numbered ones that was free; a save writes under the first numbered
# name when nothing else is there.
TEMPORARY_FILE = TABLE_FILE + ".new"
TEMPORARY_FILES = [TEMPORARY_FILE] + [f"{TABLE_FILE}.{n}.new" for n in range(1, 5)]
WRITTEN_FILE = TEMPORARY_FILES[1]

# A full disk, a failing disk, a refusal, a read-only file system, and the program killed just
# before the call.
FAULTS = {"ENOSPC": "error=ENOSPC", "EIO": "error=EIO", "EACCES": "error=EACCES",
          "EROFS": "error=EROFS", "kill": "signal=SIGKILL"}

_CALL = re.compile(r"^(?:\d+\s+)?([a-z_0-9]+)\(")


def _watching(folder):
    folder = os.path.abspath(folder)
    watched = [os.path.join(folder, name) for name in [TABLE_FILE] + TEMPORARY_FILES] + [folder]
    return [argument for path in watched for argument in ("-P", path)]


def tracing(folder, log):
    """The command prefix that records the calls on the table's files into `log`."""
    return ["strace", "-D", "-f", "-qq", "-o", log, *_watching(folder)]


def calls_in(log):
    """The calls a traced run made, in order, by name."""
    with open(log) as lines:
        return [match.group(1) for match in map(_CALL.match, lines) if match]


def positions(calls):
    """Every (call, N): the Nth time the run made that call."""
    seen = {}
    found = []
    for call in calls:
        seen[call] = seen.get(call, 0) + 1
        found.append((call, seen[call]))
    return found


def failing(folder, call, nth, fault, lasting=False):
    """The command prefix that fails the `nth` `call` on the table's files with `fault`, or
    when `lasting`, that one and every later one of the same call, as a disk that stays bad."""
    when = f"{nth}+" if lasting else f"{nth}"
    return ["strace", "-D", "-f", "-qq", "-o", os.devnull, *_watching(folder), "-e", f"trace={call}",
            "-e", f"inject={call}:{FAULTS[fault]}:when={when}"]


def traced_positions(folder, run):
    """Runs `run(prefix)` once under the tracer and gives the positions it found."""
    with tempfile.NamedTemporaryFile(prefix="glomper-trace-", suffix=".txt") as log:
        run(tracing(folder, log.name))
        return positions(calls_in(log.name))


def killed(returncode):
    return returncode in (-9, 137)


def have_strace():
    try:
        return subprocess.run(["strace", "-V"], capture_output=True).returncode == 0
    except OSError:
        return False
