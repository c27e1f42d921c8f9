"""glomper-replay under a failing file system: each system call its load and its save make on
the high-score table, failed at each position with each fault, once and from then on (see
tests/support/store_faults.py). After
every run the next start finds the old table or the new one, whole; a run that was not killed
exits as ever, and whatever it could not do as the clean run did is told on standard error.

usage: faulty_file_system.py GLOMPER_REPLAY [--wine-run WINE_RUN TEST...]

With --wine-run, the Windows build's glomper-replay.exe runs under Wine, for the tests named
after it that need no tracer.
"""

import errno
import os
import shutil
import stat
import sys
import tempfile
import time
import unittest

import replay

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import store_faults  # noqa: E402
from store_faults import FAULTS, TABLE_FILE, TEMPORARY_FILE, WRITTEN_FILE  # noqa: E402

PROGRAM = None
# What starts the program: nothing, or the runner of Windows programs under Wine.
PREFIX = ()
KILL = "set ghosts.0.x 10\nset ghosts.0.y 14\nset ghosts.0.dir 0\n"
# A game that ends with a qualifying score and a name: one load at the start, one save.
GAME = "command new\nset player.lives 1\nset player.score 6000\n" + KILL + "name Faulted\ntick\ndump\n"
TOLD = "glomper-replay: The high"


def table_bytes(rows):
    return b"".join(name.encode().ljust(24, b"\0") + score.to_bytes(4, "little")
                    for name, score in rows)


# What lies in the folder before the run: a table, nothing at all, or only the whole temporary
# file of a save cut off before its replace.
SCENARIOS = {
    "table": {TABLE_FILE: table_bytes([(f"Old {i}", 10000 - 1000 * i) for i in range(10)])},
    "no table": {},
    "leftover only": {TEMPORARY_FILE: table_bytes([(f"Left {i}", 9500 - 1000 * i)
                                                   for i in range(10)])},
}


def lay(folder, files):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


def rows(dump):
    return [(row["name"], row["score"]) for row in dump["highScores"]]


def next_start(folder):
    result = replay.run(PROGRAM, "dump\n", folder=folder, timeout=60, command_prefix=PREFIX)
    assert result.returncode == 0, result.stderr
    return rows(result.dumps[0]), result.stderr


class FailingFileSystem(unittest.TestCase):
    def test_every_call_of_load_and_save_failed_with_every_fault(self):
        started = time.monotonic()
        runs = told = positions = 0
        for scenario, files in SCENARIOS.items():
            folder = tempfile.mkdtemp(prefix="glomper-faults-")
            lay(folder, files)
            old, _ = next_start(folder)
            lay(folder, files)
            clean = replay.run(PROGRAM, GAME, folder=folder)
            self.assertEqual((clean.returncode, clean.stderr), (0, ""), scenario)
            new, _ = next_start(folder)
            self.assertNotEqual(old, new, scenario)

            def traced(prefix):
                lay(folder, files)
                replay.run(PROGRAM, GAME, folder=folder, command_prefix=prefix)

            found = store_faults.traced_positions(folder, traced)
            self.assertGreaterEqual(len(found), 8, f"{scenario}: only {found} traced")
            positions += len(found)
            faults = [(fault, False) for fault in FAULTS] + [(f, True) for f in FAULTS if f != "kill"]
            for call, nth in found:
                for fault, lasting in faults:
                    with self.subTest(scenario=scenario, call=call, nth=nth, fault=fault,
                                      lasting=lasting):
                        lay(folder, files)
                        prefix = store_faults.failing(folder, call, nth, fault, lasting)
                        result = replay.run(PROGRAM, GAME, folder=folder, timeout=60,
                                            command_prefix=prefix)
                        runs += 1
                        after, _ = next_start(folder)
                        self.assertIn(after, (old, new), "the next start found neither table")
                        if fault == "kill":
                            self.assertTrue(store_faults.killed(result.returncode))
                            continue
                        self.assertEqual(result.returncode, 0, result.stderr)
                        self.assertEqual(len(result.dumps), 1)
                        if after != new or rows(result.dumps[0]) != rows(clean.dumps[0]):
                            self.assertIn(TOLD, result.stderr, "a failure was not told")
                        # A table read as in the clean run plays and dumps as it did.
                        if "could not be read" not in result.stderr:
                            self.assertEqual(result.stdout, clean.stdout)
                        if TOLD in result.stderr:
                            # Told with the file's name and the system's own words.
                            self.assertIn(os.path.join(folder, TABLE_FILE), result.stderr)
                            self.assertIn(os.strerror(getattr(errno, fault)), result.stderr)
                        told += TOLD in result.stderr
            shutil.rmtree(folder, ignore_errors=True)
        print(f"\n{runs} faulted runs ({positions} positions of {len(SCENARIOS)} scenarios, "
              f"{len(FAULTS)} faults once and {len(FAULTS) - 1} from then on), {told} told, in "
              f"{time.monotonic() - started:.1f} s", file=sys.stderr)


def as_player():
    """A prefix that runs without root's right to read and write anything, when run as root."""
    return ("setpriv", "--reuid=65534", "--regid=65534", "--clear-groups") if os.geteuid() == 0 else ()


class Reproductions(unittest.TestCase):
    """The ways the table was lost or a failure kept quiet, each as it was found."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="glomper-store-")
        os.chmod(self.folder, 0o777)
        self.table = SCENARIOS["table"][TABLE_FILE]
        self.built_in = next_start(self.folder)[0]

    def tearDown(self):
        os.chmod(self.folder, 0o755)
        shutil.rmtree(self.folder, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.folder, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as out:
            out.write(data)

    def held(self, name=TABLE_FILE):
        os.chmod(self.path(name), 0o644)
        with open(self.path(name), "rb") as kept:
            return kept.read()

    def game(self, prefix=()):
        return replay.run(PROGRAM, GAME, folder=self.folder, command_prefix=prefix or PREFIX,
                          timeout=60)

    def test_a_table_that_cannot_be_read_is_kept_and_the_failure_told(self):
        faults = {"mode 000": as_player(),
                  "read fails": ("strace", "-qq", "-o", os.devnull, "-P", self.path(TABLE_FILE),
                                 "-e", "trace=read", "-e", "inject=read:error=EIO")}
        for fault, prefix in faults.items():
            with self.subTest(fault=fault):
                self.write(TABLE_FILE, self.table)
                if fault == "mode 000":
                    os.chmod(self.path(TABLE_FILE), 0)
                result = self.game(prefix)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn("could not be read", result.stderr)
                self.assertIn("was not saved", result.stderr)
                self.assertEqual(self.held(), self.table)
                self.assertEqual(os.listdir(self.folder), [TABLE_FILE])

    def test_a_pipe_under_the_tables_name_holds_nothing_up_and_is_kept(self):
        os.mkfifo(self.path(TABLE_FILE))
        result = self.game()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("could not be read", result.stderr)
        self.assertIn("was not saved", result.stderr)
        self.assertTrue(stat.S_ISFIFO(os.lstat(self.path(TABLE_FILE)).st_mode))

    def test_a_leftover_is_taken_only_when_whole_and_is_removed_otherwise(self):
        for size in (0, 100, 279, 281):
            with self.subTest(size=size):
                self.write(TEMPORARY_FILE, self.table[:size] + b"x" * max(0, size - 280))
                self.assertEqual(next_start(self.folder)[0], self.built_in)
                self.assertEqual(os.listdir(self.folder), [])
        self.write(TEMPORARY_FILE, self.table)
        self.assertEqual(next_start(self.folder)[0][0], ("Old 0", 10000))

    def test_a_leftover_the_save_cannot_look_at_is_kept_whatever_follows(self):
        leftover = SCENARIOS["leftover only"][TEMPORARY_FILE]
        watched = ("strace", "-f", "-qq", "-P", self.path(TEMPORARY_FILE))
        # The save's look at the leftover: the last call on it before it replaces the table.
        self.write(TEMPORARY_FILE, leftover)
        log = self.path("trace")
        self.game(watched + ("-o", log))
        calls = store_faults.positions(store_faults.calls_in(log))
        os.remove(log)
        call, nth = calls[[call for call, _ in calls].index("rename") - 1]
        self.assertIn(call, ("newfstatat", "lstat"))
        self.write(TEMPORARY_FILE, leftover)
        os.remove(self.path(TABLE_FILE))
        # That look fails, and then the disk is full.
        result = self.game(watched + ("-o", os.devnull, "-e", f"trace={call},write",
                                      "-e", f"inject={call}:error=EIO:when={nth}",
                                      "-e", "inject=write:error=ENOSPC"))
        self.assertIn("could not be saved", result.stderr)
        self.assertEqual(next_start(self.folder)[0][0], ("Left 0", 9500))

    def test_a_leftover_that_cannot_be_removed_holds_no_save_up(self):
        if not PREFIX:
            self.skipTest("a read-only file can be removed here: only Windows keeps it")
        self.write(TABLE_FILE, self.table)
        self.write(TEMPORARY_FILE, b"x" * 10)
        os.chmod(self.path(TEMPORARY_FILE), 0o444)
        result = self.game()
        self.assertEqual(result.stderr, "")
        self.assertEqual(next_start(self.folder)[0], rows(result.dumps[0]))
        self.assertEqual(self.held(TEMPORARY_FILE), b"x" * 10)

    def test_a_cut_off_first_save_leaves_the_built_in_table(self):
        prefix = ("strace", "-f", "-qq", "-o", os.devnull, "-P", self.path(WRITTEN_FILE),
                  "-e", "trace=write", "-e", "inject=write:signal=SIGKILL:when=1")
        self.assertTrue(store_faults.killed(self.game(prefix).returncode))
        self.assertEqual(next_start(self.folder)[0], self.built_in)

    def test_a_failed_replace_full_disk_or_close_keep_the_table(self):
        self.write(TABLE_FILE, self.table)
        renaming = ("strace", "-f", "-qq", "-o", os.devnull, "-e", "trace=rename,renameat,renameat2",
                    "-e", "inject=rename,renameat,renameat2:error=EIO")
        writing = ("strace", "-f", "-qq", "-o", os.devnull, "-P", self.path(WRITTEN_FILE),
                   "-e", "trace=write", "-e", "inject=write:error=ENOSPC")
        # A file system that tells a lost write only when the file is closed.
        closing = ("strace", "-f", "-qq", "-o", os.devnull, "-P", self.path(WRITTEN_FILE),
                   "-e", "trace=close", "-e", "inject=close:error=EIO")
        for prefix in (renaming, writing, closing):
            result = self.game(prefix)
            self.assertIn("could not be saved", result.stderr)
            self.assertEqual(self.held(), self.table)
            self.assertEqual(os.listdir(self.folder), [TABLE_FILE])

    def test_a_link_under_a_temporary_name_is_not_written_through(self):
        for name in (TEMPORARY_FILE, WRITTEN_FILE):
            with self.subTest(name=name):
                self.write(TABLE_FILE, self.table)
                os.symlink(TABLE_FILE, self.path(name))
                result = self.game()
                self.assertEqual(result.stderr, "")
                self.assertEqual(sorted(os.listdir(self.folder)), [TABLE_FILE])
                self.assertEqual(next_start(self.folder)[0], rows(result.dumps[0]))

    def test_a_link_in_place_of_a_lost_table_is_not_taken_for_it(self):
        self.write("other", self.table)
        # Named by a path as long as a table, so that the link's own size is a table's.
        target = "./" * 136 + ".//other"
        self.assertEqual(len(target), len(self.table))
        os.symlink(target, self.path(TEMPORARY_FILE))
        self.assertEqual(next_start(self.folder)[0], self.built_in)
        result = self.game()
        self.assertEqual(result.stderr, "")
        self.assertEqual(self.held("other"), self.table)
        self.assertFalse(os.path.islink(self.path(TABLE_FILE)))

    def test_a_name_that_stays_under_the_temporary_name_is_not_written_through(self):
        # As when something puts the name back between its clearing and the save's creation:
        # the system says it removed nothing (ENOENT) and the name is still there; or the name
        # cannot be removed at all. The save goes to the next free name, and what the name
        # stands for is never written.
        other = self.path("other")
        cases = [("a link to the table", lambda: os.symlink(TABLE_FILE, self.path(WRITTEN_FILE)),
                  errno.ENOENT),
                 ("another file's second name", lambda: os.link(other, self.path(WRITTEN_FILE)),
                  errno.ENOENT),
                 ("a link that cannot be removed",
                  lambda: os.symlink(TABLE_FILE, self.path(WRITTEN_FILE)), errno.EACCES)]
        for name, put, refused in cases:
            with self.subTest(name=name):
                for leftover in os.listdir(self.folder):
                    os.remove(self.path(leftover))
                self.write(TABLE_FILE, self.table)
                self.write("other", self.table[::-1])
                put()
                result = self.game(("strace", "-f", "-qq", "-o", os.devnull,
                                    "-P", self.path(WRITTEN_FILE), "-e", "trace=unlink,unlinkat",
                                    "-e", f"inject=unlink,unlinkat:error={errno.errorcode[refused]}"))
                # Nothing told: strace alone speaks of the link it was given.
                self.assertEqual(result.returncode, 0)
                self.assertNotIn("glomper-replay:", result.stderr)
                self.assertTrue(stat.S_ISREG(os.lstat(self.path(TABLE_FILE)).st_mode))
                self.assertEqual(next_start(self.folder)[0], rows(result.dumps[0]))
                self.assertEqual(self.held("other"), self.table[::-1])

    def test_a_folder_the_player_cannot_write_is_told_and_the_table_kept(self):
        self.write(TABLE_FILE, self.table)
        os.chmod(self.folder, 0o555)
        result = self.game(as_player())
        self.assertEqual(result.returncode, 0)
        self.assertIn("could not be saved", result.stderr)
        self.assertEqual(len(result.dumps), 1)
        self.assertEqual(self.held(), self.table)

    def test_a_file_size_limit_fails_the_save_and_is_told(self):
        if PREFIX:
            self.skipTest("a limit of the POSIX shell")
        self.write(TABLE_FILE, self.table)
        result = self.game(("sh", "-c", 'ulimit -f 0 && exec "$0"'))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("could not be saved", result.stderr)
        self.assertIn(os.strerror(errno.EFBIG), result.stderr)
        self.assertEqual(self.held(), self.table)
        self.assertEqual(os.listdir(self.folder), [TABLE_FILE])

    def test_a_failed_sync_of_the_folder_is_told_as_what_it_is(self):
        self.write(TABLE_FILE, self.table)
        syncing = ("strace", "-f", "-qq", "-o", os.devnull, "-P", self.folder, "-e", "trace=fsync",
                   "-e", "inject=fsync:error=EIO")
        result = self.game(syncing)
        self.assertEqual(result.returncode, 0, result.stderr)
        # The new table is in place: it was saved, only not confirmed on the disk.
        self.assertNotIn("could not be saved", result.stderr)
        self.assertIn("were saved, but the system did not confirm", result.stderr)
        self.assertIn(os.strerror(errno.EIO), result.stderr)
        self.assertEqual(os.listdir(self.folder), [TABLE_FILE])
        self.assertEqual(next_start(self.folder)[0], rows(result.dumps[0]))

    def test_the_save_is_on_the_disk_before_and_after_its_replace(self):
        log = self.path("trace")
        self.game(("strace", "-f", "-qq", "-o", log, "-e", "trace=fsync,rename,openat",
                   "-P", self.path(WRITTEN_FILE), "-P", self.folder, "-P", self.path(TABLE_FILE)))
        with open(log) as trace:
            calls = [line.split("(")[0].split()[-1] for line in trace if "(" in line]
        os.remove(log)
        self.assertEqual([c for c in calls if c != "openat"], ["fsync", "rename", "fsync"])


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    if sys.argv[1:2] == ["--wine-run"]:
        PREFIX = (os.path.abspath(sys.argv.pop(2)),)
        sys.argv.pop(1)
    elif not store_faults.have_strace():
        sys.exit("strace is needed (scripts/packages-tests.txt)")
    unittest.main()
