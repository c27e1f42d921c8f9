"""Copies of glomper-replay saving into one folder at once: every name each copy enters is in the
table after its round, whole and told nowhere as failed; a save held up before its replace (by
strace's delay, as a stalled disk would) and killed there loses nothing of the saves that wait for
it, and a copy started only to look at the table leaves that save alone.

usage: copies_at_once.py GLOMPER_REPLAY [ROUNDS_OF_TWO ROUNDS_OF_EIGHT] [--wine-run WINE_RUN TEST...]

With --wine-run, the Windows build's glomper-replay.exe runs under Wine, for the tests named
after it that need no tracer.
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import replay

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import store_faults  # noqa: E402
from store_faults import TABLE_FILE, WRITTEN_FILE  # noqa: E402

PROGRAM = None
# What starts the program: nothing, or the runner of Windows programs under Wine.
PREFIX = ()
ROUNDS = {2: 60, 8: 20}
KILL = "set ghosts.0.x 10\nset ghosts.0.y 14\nset ghosts.0.dir 0\n"


def game(name, score):
    """A game that ends at once with `score` and enters `name`."""
    return (f"command new\nset player.lives 1\nset player.score {score}\n{KILL}"
            f"name {name}\ntick\ndump\n")


def start(folder, script, prefix=()):
    environment = dict(os.environ)
    if prefix:
        # The leak checker cannot run under a tracer; the runs without one still check leaks.
        environment["ASAN_OPTIONS"] = ":".join(
            filter(None, [environment.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    process = subprocess.Popen(list(prefix or PREFIX) + [os.path.abspath(PROGRAM)], cwd=folder,
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, start_new_session=True, env=environment)
    process.stdin.write(script.encode("latin-1"))
    process.stdin.close()
    return process


def finish(process, timeout=60):
    out = process.stdout.read().decode("latin-1")
    err = process.stderr.read().decode("latin-1")
    process.wait(timeout=timeout)
    process.stdout.close()
    process.stderr.close()
    return process.returncode, replay.Run(process.returncode, out, err, None)


def stored_rows(folder):
    with open(os.path.join(folder, TABLE_FILE), "rb") as table:
        data = table.read()
    rows = [(data[i:i + 24].split(b"\0")[0].decode("latin-1"),
             int.from_bytes(data[i + 24:i + 28], "little")) for i in range(0, len(data), 28)]
    return len(data), rows


def stalled_before_replace(folder):
    """strace holding the save's replace of the table for seconds, as a stalled disk would."""
    return ("strace", "-D", "-f", "-qq", "-o", os.devnull, "-P", os.path.join(folder, WRITTEN_FILE),
            "-e", "trace=rename", "-e", "inject=rename:delay_enter=1500000")


def wait_for(path, seconds=20):
    deadline = time.monotonic() + seconds
    while not os.path.exists(path):
        if time.monotonic() > deadline:
            raise AssertionError(f"{path} never appeared")
        time.sleep(0.01)


class CopiesAtOnce(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="glomper-copies-")

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def test_copies_saving_at_once_keep_every_name(self):
        for copies, rounds in ROUNDS.items():
            with self.subTest(copies=copies):
                for leftover in os.listdir(self.folder):
                    os.remove(os.path.join(self.folder, leftover))
                kept = lost = 0
                started = time.monotonic()
                for round_number in range(rounds):
                    # Each round's scores beat every earlier one, so all of them belong in the
                    # table after it.
                    entries = {f"c{copy}r{round_number}": 10000 + 10 * (round_number * copies + copy)
                               for copy in range(copies)}
                    running = [start(self.folder, game(name, score))
                               for name, score in entries.items()]
                    for process in running:
                        returncode, run = finish(process)
                        self.assertEqual((returncode, run.stderr.strip()), (0, ""))
                    size, rows = stored_rows(self.folder)
                    self.assertEqual(size, 280, "a torn table")
                    # The best ten of them, when there are more copies than rows.
                    due = sorted(entries.items(), key=lambda entry: -entry[1])[:len(rows)]
                    missing = set(due) - set(rows)
                    lost += len(missing)
                    kept += len(due) - len(missing)
                    self.assertEqual(sorted(os.listdir(self.folder)), [TABLE_FILE])
                print(f"\n{copies} copies x {rounds} rounds: {kept} names kept, {lost} lost, in "
                      f"{time.monotonic() - started:.1f} s")
                self.assertEqual(lost, 0)

    def test_a_save_killed_before_its_replace_holds_up_and_loses_nothing(self):
        for killed in (False, True):
            with self.subTest(killed=killed):
                for leftover in os.listdir(self.folder):
                    os.remove(os.path.join(self.folder, leftover))
                self.assertEqual(replay.run(PROGRAM, game("First", 9000),
                                            folder=self.folder).returncode, 0)
                stalled = start(self.folder, game("Alice", 80000),
                                stalled_before_replace(self.folder))
                wait_for(os.path.join(self.folder, WRITTEN_FILE))
                waiting = start(self.folder, game("Bob", 70000))
                time.sleep(0.3)
                if killed:
                    os.kill(stalled.pid, signal.SIGKILL)
                stalled_code, stalled_run = finish(stalled)
                waiting_code, waiting_run = finish(waiting)
                self.assertEqual((waiting_code, waiting_run.stderr), (0, ""))
                size, rows = stored_rows(self.folder)
                self.assertEqual(size, 280)
                names = [name for name, _ in rows]
                self.assertIn("First", names)
                self.assertIn("Bob", names)
                if killed:
                    self.assertTrue(store_faults.killed(stalled_code))
                    self.assertNotIn("Alice", names)
                else:
                    self.assertEqual(stalled_code, 0, stalled_run.stderr)
                    self.assertIn("Alice", names)
                # What the killed save left is tidied by the save that waited for it.
                self.assertEqual(sorted(os.listdir(self.folder)), [TABLE_FILE])

    def test_a_start_during_a_save_waits_for_it_and_breaks_nothing(self):
        saving = start(self.folder, game("Alice", 80000), stalled_before_replace(self.folder))
        wait_for(os.path.join(self.folder, WRITTEN_FILE))
        looking = start(self.folder, "dump\n")
        looking_code, looking_run = finish(looking)
        saving_code, saving_run = finish(saving)
        self.assertEqual((saving_code, saving_run.stderr), (0, ""))
        self.assertEqual((looking_code, looking_run.stderr), (0, ""))
        # The start left the save alone, and showed its table.
        self.assertEqual(looking_run.dumps[0]["highScores"][0]["name"], "Alice")
        self.assertEqual(stored_rows(self.folder)[1][0], ("Alice", 80000))
        self.assertEqual(os.listdir(self.folder), [TABLE_FILE])

    def test_a_copy_takes_up_another_copys_table_before_it_shows_it_or_asks_for_a_name(self):
        running = subprocess.Popen([PROGRAM], cwd=self.folder, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                   encoding="latin-1")

        def dump(lines):
            running.stdin.write(lines + "dump\n")
            running.stdin.flush()
            return json.loads(running.stdout.readline())

        self.assertEqual(dump("")["highScores"][0]["name"], "Ivo Brannet")
        # Another copy saves a table of ten scores above the one this copy is about to make.
        others = [(f"Other {i}", 90000 - i) for i in range(10)]
        with open(os.path.join(self.folder, TABLE_FILE), "wb") as table:
            table.write(b"".join(name.encode().ljust(24, b"\0") + score.to_bytes(4, "little")
                                 for name, score in others))
        # The title screen's last tick, then the table's first.
        shown = dump("set phaseStart 0\ntick\ntick\n")
        self.assertEqual(shown["gameState"], 3)
        self.assertIn("Other 0", [text for _, _, text in shown["texts"]])
        after = dump(game("Later", 60000).removesuffix("dump\n"))
        running.stdin.close()
        self.assertEqual(running.wait(timeout=60), 0, running.stderr.read())
        running.stdout.close()
        running.stderr.close()
        self.assertNotIn("IDD_HIGHSCORE", json.dumps(after["events"]))
        self.assertEqual(stored_rows(self.folder)[1], others)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    if len(sys.argv) > 2 and sys.argv[1].isdigit():
        ROUNDS = {2: int(sys.argv.pop(1)), 8: int(sys.argv.pop(1))}
    if sys.argv[1:2] == ["--wine-run"]:
        PREFIX = (os.path.abspath(sys.argv.pop(2)),)
        sys.argv.pop(1)
    elif not store_faults.have_strace():
        sys.exit("strace is needed (scripts/packages-host.txt)")
    unittest.main()
