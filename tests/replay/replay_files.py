"""Replays through glomper-replay: a game played by a script, saved, verified and played again to
the same state; and bad replay files refused with a clear message, nothing else touched.

usage: replay_files.py GLOMPER_REPLAY RES_DIR
"""

import os
import subprocess
import sys
import unittest

import replay
import replay_bytes as rb

PROGRAM = None
RES_DIR = None

# Fields that say how the machine ran rather than where the game is.
MACHINE_FIELDS = ("texts", "events")


def game_state(dump):
    state = {k: v for k, v in dump.items() if k not in MACHINE_FIELDS}
    # Device ids count the pieces this process opened before.
    state["music"] = {k: v for k, v in dump["music"].items() if k != "deviceId"}
    return state


def verify(path, folder):
    return subprocess.run([os.path.abspath(PROGRAM), "--verify", path], cwd=folder,
                          capture_output=True, text=True, encoding="latin-1", timeout=600)


def played_game(name="Ada", table_score=0):
    """A game steered round the maze until it ends, a dump after every tick, its replay saved as
    game.glomper-replay: the run and the dump of the tick that ended it."""
    lines = [f"set highScores.{row}.score {table_score}" for row in range(10)]
    lines += [f"name {name}", "command new"]
    keys = ["right", "up", "left", "down"]
    for tick in range(3000):
        if tick % 6 == 0:
            lines.append("key " + keys[(tick // 6) % 4])
        if tick == 20:
            lines.append("command pause")
        if tick == 30:
            lines.append("command pause")
        lines += ["tick", "dump"]
    lines.append("replay save game.glomper-replay")
    run = replay.run(PROGRAM, "\n".join(lines) + "\n", media_from=RES_DIR)
    assert run.returncode == 0, run.stderr
    end = next(d for d in run.dumps if d["gameState"] not in (1, 2))
    return run, end


class PlayedAndVerified(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.played, cls.end = played_game()
        cls.path = os.path.join(cls.played.folder, "game.glomper-replay")

    def test_verify_reaches_the_score_maze_ticks_and_name(self):
        result = verify(self.path, self.played.folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = dict(line.split(" ", 1) if " " in line else (line, "")
                     for line in result.stdout.splitlines())
        self.assertEqual(int(lines["score"]), self.end["player"]["score"])
        self.assertGreater(int(lines["score"]), 0)
        self.assertEqual(int(lines["maze"]), self.end["levelIndex"])
        self.assertEqual(lines["name"], "Ada")
        self.assertIn("verified", lines)

    def test_playing_the_replay_leaves_the_state_the_game_ended_in(self):
        run = replay.run(PROGRAM, "replay play %s\ndump\n" % self.path)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(game_state(run.dumps[-1]), game_state(self.end))

    def test_a_game_that_made_no_row_verifies_with_no_name(self):
        run, end = played_game(table_score=99999)
        result = verify("game.glomper-replay", run.folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("name \n", result.stdout)
        self.assertIn("score %d\n" % end["player"]["score"], result.stdout)

    def test_verifying_writes_nothing(self):
        folder = replay.prepare()
        with open(self.path, "rb") as source:
            data = source.read()
        with open(os.path.join(folder, "r"), "wb") as copy:
            copy.write(data)
        self.assertEqual(verify("r", folder).returncode, 0)
        self.assertEqual(os.listdir(folder), ["r"])


class Resumed(unittest.TestCase):
    def test_a_kept_game_comes_back_paused_and_its_replay_verifies(self):
        folder = replay.prepare(media_from=RES_DIR)
        first = replay.run(PROGRAM, "name Ada\ncommand new\nkey right\ntick 12\n"
                           "resume save RESUME.TXT\ndump\n", folder=folder)
        self.assertEqual(first.returncode, 0, first.stderr)
        second = replay.run(PROGRAM, "resume load RESUME.TXT\ndump\ncommand pause\n"
                            "key left\ntick 3000\nreplay save game.glomper-replay\n",
                            folder=folder)
        self.assertEqual(second.returncode, 0, second.stderr)
        kept, taken = game_state(first.dumps[-1]), game_state(second.dumps[0])
        self.assertEqual(kept["gameState"], 1)
        self.assertEqual(taken["gameState"], 2)
        for state in (kept, taken):
            state.pop("gameState")
            state.pop("music")
        self.assertEqual(taken, kept)
        result = verify("game.glomper-replay", folder)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_damaged_record_is_refused_and_the_game_stays_as_it_was(self):
        folder = replay.prepare(media_from=RES_DIR)
        first = replay.run(PROGRAM, "command new\ntick 5\nresume save RESUME.TXT\n",
                           folder=folder)
        self.assertEqual(first.returncode, 0, first.stderr)
        path = os.path.join(folder, "RESUME.TXT")
        with open(path, "rb") as f:
            record = bytearray(f.read())
        record[40] ^= 1
        with open(path, "wb") as f:
            f.write(record)
        second = replay.run(PROGRAM, "dump\nresume load RESUME.TXT\n", folder=folder)
        self.assertEqual(second.returncode, 1)
        self.assertIn("RESUME.TXT: the kept game is damaged", second.stderr)


class BadReplays(unittest.TestCase):
    """Each refused with exit code 1 and its reason, the table beside it as it was."""

    @classmethod
    def setUpClass(cls):
        if not hasattr(PlayedAndVerified, "path"):
            PlayedAndVerified.setUpClass()

    def cases(self):
        with open(PlayedAndVerified.path, "rb") as source:
            good = source.read()
        other_version = bytearray(good)
        other_version[4] = 7
        higher = rb.replay(bytes([rb.KEY, 37, rb.TICK, 120, 0, 0, rb.TICK, 120, 0, 0]), score=5000)
        with open(os.path.join(RES_DIR, "pill.wav"), "rb") as wave:
            not_replay = wave.read()
        return [
            ("cut short", good[: len(good) // 2], "cut short"),
            ("damaged", good[:40] + bytes([good[40] ^ 0x10]) + good[41:], "damaged"),
            ("empty", b"", "cut short"),
            ("not a replay", not_replay, "not a replay"),
            ("huge", b"GLRP" + bytes(9 << 20), "larger than"),
            ("another version", rb.replace_check(other_version), "version 7"),
            ("a name longer than the table takes", rb.replay(bytes([rb.TICK]), name="x" * 24),
             "longer than the game takes (23)"),
            ("a key code out of range", rb.replay(bytes([rb.KEY]) + rb.number(300)),
             "a key code of 300"),
            ("a clock that runs backwards",
             rb.replay(bytes([rb.TICK, rb.LONG_CLOCK]) + rb.number(100000) +
                       bytes([rb.TICK, rb.LONG_CLOCK]) + rb.number(2**32 - 5)),
             "clock runs backwards"),
            ("a score it does not reach", higher, "claims a score of 5000"),
        ]

    def test_each_is_refused_and_nothing_changes(self):
        for what, data, reason in self.cases():
            with self.subTest(what):
                folder = replay.prepare()
                table = bytes(range(256)) + bytes(24)
                with open(os.path.join(folder, "HIGHSCORE.DAT"), "wb") as f:
                    f.write(table)
                with open(os.path.join(folder, "bad"), "wb") as f:
                    f.write(data)
                result = verify("bad", folder)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(reason, result.stderr)
                self.assertEqual(result.stderr.count("\n"), 1, result.stderr)
                with open(os.path.join(folder, "HIGHSCORE.DAT"), "rb") as f:
                    self.assertEqual(f.read(), table)
                self.assertEqual(sorted(os.listdir(folder)), ["HIGHSCORE.DAT", "bad"])
                played = replay.run(PROGRAM, "replay play bad\n", folder=folder)
                self.assertEqual(played.returncode, 1)
                self.assertIn(reason if "claims" not in reason else "", played.stderr)

    def test_a_missing_file_is_named(self):
        result = verify("nowhere", replay.prepare())
        self.assertEqual(result.returncode, 1)
        self.assertIn("nowhere: no such file", result.stderr)


if __name__ == "__main__":
    PROGRAM, RES_DIR = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1])
