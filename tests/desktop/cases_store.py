"""The desktop program under a failing file system: every system call its start and its save
make on the high-score table, failed at each position, one case a fault (see
tests/support/store_faults.py). After every run the next start finds the old table or the new one,
whole; a run that was not killed ends as ever, and a failure is told on standard error."""

import json
import os
import subprocess
import time

import harness
from harness import CMD_EXIT, CMD_NEW_GAME, VK_RIGHT, CaseFailure, Glomper, check
from steps import CASES, TICKS_TO_GAME_OVER, fresh, high_score_file

import store_faults
from store_faults import FAULTS, TABLE_FILE

OLD_TABLE = high_score_file([(f"Old {i}", 9 - i) for i in range(10)])


def told(errors):
    """Whether the program said on standard error that something of the table went wrong."""
    return any(line.startswith("glomper: ") and "high score" in line
               for line in errors.splitlines())


def next_start(paths, folder):
    """The table the next start finds there: the store's reading, through glomper-replay."""
    result = subprocess.run([paths.replay], input=b"dump\n", cwd=folder, capture_output=True,
                            timeout=60)
    check(result.returncode == 0, result.stderr.decode())
    dump = json.loads(result.stdout.decode())
    return [(row["name"], row["score"]) for row in dump["highScores"]]


def game(paths, work, prefix=()):
    """A start with the old table, a game whose score enters it, and Ctrl+Q: the exit code (None
    when the program was killed on the way), standard error and the score folder."""
    folder = os.path.join(work, "xdg", "glomper")
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    with open(os.path.join(folder, TABLE_FILE), "wb") as table:
        table.write(OLD_TABLE)
    # Made before it starts, so that a program killed while starting is still at hand.
    glomper = Glomper.__new__(Glomper)
    try:
        glomper.__init__(paths, work, ["--scale", "1"], wrapper=prefix)
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        glomper.press("Right", f"key {VK_RIGHT}")
        glomper.send(f"tick {TICKS_TO_GAME_OVER}")
        # With the table unread the built-in one is shown, which the score does not enter.
        if glomper.wait_for(f"entry open|ticked {TICKS_TO_GAME_OVER}", 60)[0] == "entry open":
            harness.run(["xdotool", "type", "--delay", "30", "Faulted"])
            glomper.key("Return")
            glomper.wait_for("entry closed")
            glomper.wait_for(f"ticked {TICKS_TO_GAME_OVER}", 30)
        glomper.press("ctrl+q", f"command {CMD_EXIT}")
        return glomper.wait_exit(), glomper.stderr(), folder
    except CaseFailure:
        if not hasattr(glomper, "process") or not store_faults.killed(glomper.process.poll()):
            raise
        return None, glomper.stderr(), folder
    finally:
        if hasattr(glomper, "process"):
            glomper.stop()


def faulted_saves(fault, paths):
    work = fresh(paths, f"store_faults_{fault}")
    os.makedirs(os.path.join(work, "old"))
    with open(os.path.join(work, "old", TABLE_FILE), "wb") as table:
        table.write(OLD_TABLE)
    old = next_start(paths, os.path.join(work, "old"))
    code, errors, folder = game(paths, work)
    check(code == 0 and not told(errors), f"the clean run: {code} {errors}")
    new = next_start(paths, folder)
    found = store_faults.traced_positions(folder, lambda prefix: game(paths, work, prefix))
    check(len(found) >= 8, f"only {found} traced")
    started = time.monotonic()
    for call, nth in found:
        code, errors, folder = game(paths, work, store_faults.failing(folder, call, nth, fault))
        after = next_start(paths, folder)
        where = f"{fault} at {call} #{nth}"
        check(after in (old, new), f"{where}: the next start found {after}")
        if fault == "kill":
            check(code is None, f"{where}: not killed")
            continue
        check(code == 0, f"{where}: exit code {code}: {errors}")
        check(after == new or told(errors), f"{where}: a failure was not told: {errors}")
    print(f"{len(found)} positions failed with {fault} in {time.monotonic() - started:.0f} s")


for name in FAULTS:
    def run_case(paths, fault=name):
        if not store_faults.have_strace():
            raise CaseFailure("strace is needed (scripts/packages-tests.txt)")
        faulted_saves(fault, paths)
    CASES[f"store_faults_{name.lower()}"] = run_case


