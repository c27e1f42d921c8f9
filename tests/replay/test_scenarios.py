"""Whole sessions of glomper-replay, checked through its dumps.

usage: test_scenarios.py GLOMPER_REPLAY RES_DIR
"""

import os
import shutil
import sys
import tempfile
import unittest

import replay

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from core_constants import TEST_CLOCK_START, TICK_PERIOD_MS  # noqa: E402

PROGRAM = None
RES_DIR = None

# Puts ghost 0 on the player's start cell so that the next tick costs a life.
KILL = "set ghosts.0.x 10\nset ghosts.0.y 14\nset ghosts.0.dir 0\n"


def run(script, **options):
    return replay.run(PROGRAM, script, **options)


class ScriptLanguage(unittest.TestCase):
    def test_malformed_lines_stop_the_run_with_code_2_naming_the_line(self):
        bad_lines = ["bogus", "tick x", "tick -1", "tick 1 2", "key", "key sideways", "command",
                     "command 70000", "activate 2", "size 10", "size -1 5", "size 70000 1",
                     "set nofield 1", "set player.x", "set grid.20.0 1", "set grid.0.0 16",
                     "set player.score -1", "set ghosts.3.x 1", "maze 4", "clock 4294967296",
                     "wait -5", "dump extra", "frame", "frame shot.txt", "musicend now",
                     # Values the rules' arithmetic or loops cannot take: refused.
                     "set player.lives 2000000000", "set player.x -65536",
                     "set player.frame 2147483647", "set ghosts.1.dir 2147483647",
                     "set ghosts.2.sightRange 65536", "set levelIndex 2147483647",
                     "set livesFrame 2147483600", "set stars.4.x -2147483647",
                     "set stars.0.speed -1", "set clientSize.1 65536",
                     # A flag is 0 or 1.
                     "set ghosts.0.blue 2", "set ghosts.1.frightActive -1"]
        for line in bad_lines:
            with self.subTest(line=line):
                result = run("dump\n\n# a comment\n" + line + "\ndump\n")
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn("line 4", result.stderr)
                self.assertIn(line, result.stderr)
                self.assertEqual(len(result.dumps), 1, "lines before the bad one ran")

    def test_dump_shape_and_records_emptied(self):
        first, second = run("dump  # trailing comment\ndump\n").dumps
        self.assertEqual(first["clock"], TEST_CLOCK_START)
        self.assertEqual(first["clientSize"], [400, 420])
        self.assertEqual(len(first["ghosts"]), 3)
        self.assertEqual(len(first["grid"]), 20)
        self.assertTrue(all(len(row) == 20 and set(row) <= set("0123456789abcdef")
                            for row in first["grid"]))
        self.assertEqual(len(first["highScores"]), 10)
        self.assertEqual(len(first["stars"]), 20)
        self.assertEqual(first["events"], [{"event": "present", "mode": "black"}])
        self.assertEqual(second["events"], [])
        self.assertEqual(second["texts"], [])

    def test_every_integer_the_dump_shows_can_be_set_by_its_name(self):
        def integers(value, path):
            if isinstance(value, bool) or path in ("clock",) or path.startswith(
                    ("texts", "events", "highScores")):
                return
            if isinstance(value, int):
                yield path, value
            elif isinstance(value, dict):
                for key, item in value.items():
                    yield from integers(item, path + "." + key if path else key)
            elif isinstance(value, list) and path != "grid":
                for index, item in enumerate(value):
                    yield from integers(item, "%s.%d" % (path, index))

        before = run("dump\n").dumps[0]
        fields = list(integers(before, ""))
        self.assertGreater(len(fields), 100)
        for path, value in fields:
            with self.subTest(path=path):
                after = run("set %s %d\ndump\n" % (path, value + 1)).dumps[0]
                node = after
                for part in path.split("."):
                    node = node[int(part)] if isinstance(node, list) else node[part]
                self.assertEqual(node, value + 1)

    def test_clock_wait_set_maze_size_and_keys(self):
        script = ("clock 4294967290\nwait 10\nset player.score 4000000000\nset grid.3.1 0\n"
                  "set ghosts.2.frightSince 7\nkey down\nkey 65\nsize 0 0\nmaze 3\ndump\n"
                  "set grid.3.1 0\ndump\n")
        loaded, changed = run(script).dumps
        self.assertEqual(loaded["clock"], 4)
        self.assertEqual(loaded["player"]["score"], 4000000000)
        self.assertEqual(loaded["ghosts"][2]["frightSince"], 7)
        self.assertEqual(loaded["lastKey"], 65)
        self.assertEqual(loaded["clientSize"], [0, 0])
        self.assertEqual(loaded["grid"][1], "17cb45bbb45bbb45bc71")
        self.assertEqual(changed["grid"][1], "17c045bbb45bbb45bc71")

    def test_records_between_dumps_come_out_whole_and_in_order(self):
        # The same steps dumped after every line and dumped once at the end: the one dump's
        # texts and events are those of the many, in the same order.
        steps = ["tick 3", "command new", "key left", "tick 4", "command pause", "tick 2",
                 "command version", "command pause", "key up", "tick 6", "musicend", "tick 2",
                 "command about", "tick 5", "set player.lives 1", KILL.strip(), "tick",
                 "tick 45", "size 0 0", "tick 3"]
        lines = "\n".join(line for step in steps for line in step.split("\n"))
        many = run(lines.replace("\n", "\ndump\n") + "\ndump\n", media_from=RES_DIR).dumps
        one = run(lines + "\ndump\n", media_from=RES_DIR).dumps[0]
        for field in ("texts", "events"):
            self.assertEqual(one[field], [record for dump in many for record in dump[field]])
        self.assertGreater(len(one["texts"]), 100)

    def test_set_takes_values_as_large_as_a_client_size_and_the_game_runs_on(self):
        edges = {"player.lives": [65535, -65535], "player.x": [65535, -65535],
                 "player.frame": [65535], "player.spriteBase": [-65535], "ghosts.1.dir": [-65535],
                 "ghosts.2.y": [65535], "ghosts.0.sightRange": [65535], "levelIndex": [65535],
                 "livesFrame": [-65535], "stars.4.x": [-65535], "stars.0.speed": [0, 65535],
                 "gameState": [-2147483648, 2147483647], "lastKey": [-2147483648],
                 "music.deviceId": [2147483647], "player.score": [4294967295]}
        script = "".join("command new\nset %s %d\ntick 3\ncommand pause\ntick\n"
                         "set gameState 0\ntick\n" % (field, value)
                         for field, values in edges.items() for value in values)
        result = run(script + "dump\n")
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_exit_ends_the_run_with_code_0(self):
        result = run("dump\ncommand exit\nbogus\n")
        self.assertEqual(result.returncode, 0)
        self.assertEqual(len(result.dumps), 1)

    def test_info_boxes_are_recorded_and_change_nothing(self):
        before, after = run("command new\ndump\ncommand version\ncommand about\ncommand 4711\n"
                            "dump\n").dumps
        self.assertEqual(after["events"], [{"event": "dialog", "name": "version"},
                                           {"event": "dialog", "name": "IDD_ABOUT"}])
        self.assertEqual(after["gameState"], before["gameState"])

    def test_frame_files(self):
        result = run("command new\nframe first.png\nframe first.ppm\n")
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(result.folder, "first.png"), "rb") as png:
            self.assertEqual(png.read(8), b"\x89PNG\r\n\x1a\n")
        with open(os.path.join(result.folder, "first.ppm"), "rb") as ppm:
            data = ppm.read()
        self.assertTrue(data.startswith(b"P6\n400 420\n255\n"))
        self.assertEqual(len(data), len(b"P6\n400 420\n255\n") + 400 * 420 * 3)

    def test_unwritable_frame_fails_without_being_malformed(self):
        result = run("frame no/such/folder/x.ppm\n")
        self.assertEqual(result.returncode, 1)
        self.assertIn("line 1", result.stderr)


    def test_frames_go_only_into_regular_files_of_the_frames_folder(self):
        outside = tempfile.mkdtemp(prefix="glomper-outside-")
        victim = os.path.join(outside, "victim.ppm")

        def link(folder):
            os.symlink(victim, os.path.join(folder, "x.ppm"))

        def pipe(folder):
            os.mkfifo(os.path.join(folder, "x.ppm"))

        # (the name on the frame line, what the folder holds first)
        cases = {"a path up": ("../x.ppm", None), "a whole path": (victim, None),
                 "a folder below": ("sub/x.ppm", lambda folder: os.mkdir(os.path.join(folder, "sub"))),
                 "a link out": ("x.ppm", link), "a pipe": ("x.ppm", pipe)}
        for name, (frame, lay) in cases.items():
            with self.subTest(case=name):
                with open(victim, "wb") as out:
                    out.write(b"kept")
                folder = replay.prepare()
                if lay:
                    lay(folder)
                result = replay.run(PROGRAM, f"frame {frame}\n", folder=folder, timeout=20)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("line 1", result.stderr)
                with open(victim, "rb") as kept:
                    self.assertEqual(kept.read(), b"kept")
                shutil.rmtree(folder)
        named = tempfile.mkdtemp(prefix="glomper-frames-")
        result = replay.run(PROGRAM, "frame named.ppm\n", command_prefix=(),
                            program_arguments=("--frames", named))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.isfile(os.path.join(named, "named.ppm")))
        self.assertFalse(os.path.exists(os.path.join(result.folder, "named.ppm")))
        shutil.rmtree(named)
        shutil.rmtree(outside)


class Sessions(unittest.TestCase):
    def test_game_over_with_a_name_saves_the_table(self):
        script = ("command new\nset player.lives 1\nset player.score 6000\n" + KILL +
                  "name Zoe Quill # typed\ntick\ndump\n")
        result = run(script, media_from=RES_DIR)
        dump = result.dumps[0]
        self.assertEqual(dump["gameState"], 5)
        names = [row["name"] for row in dump["highScores"]]
        self.assertEqual(names[0], "Zoe Quill")
        self.assertEqual(dump["displayedHighScore"], 6000)
        self.assertEqual(dump["entryName"], "Zoe Quill")
        kinds = [e.get("file") or e.get("name") or e["event"] for e in dump["events"]
                 if e["event"] != "present"]
        at = kinds.index("PlayDie.wav")
        self.assertEqual(kinds[at:at + 6], ["PlayDie.wav"] + ["sleep"] * 5)
        self.assertIn("gameover.wav", kinds)
        self.assertLess(kinds.index("gameover.wav"), kinds.index("IDD_HIGHSCORE"))
        with open(os.path.join(result.folder, "HIGHSCORE.DAT"), "rb") as table:
            data = table.read()
        self.assertEqual(len(data), 280)
        self.assertEqual(data[:10], b"Zoe Quill\0")
        self.assertEqual(int.from_bytes(data[24:28], "little"), 6000)

    def test_next_dialog_shows_the_last_name_and_ok_accepts_it(self):
        game = "command new\nset player.lives 1\nset player.score {}\n" + KILL + "tick\n"
        script = "name " + "x" * 30 + "\n" + game.format(1500) + game.format(2000) + "dump\n"
        dump = run(script).dumps[0]
        self.assertEqual(dump["entryName"], "x" * 30)
        stored = [row for row in dump["highScores"] if row["name"] == "x" * 23]
        self.assertEqual([row["score"] for row in stored], [2000, 1500])

    def test_a_score_below_the_table_opens_no_dialog(self):
        script = "command new\nset player.lives 1\n" + KILL + "tick\ndump\n"
        dump = run(script).dumps[0]
        self.assertNotIn({"event": "dialog", "name": "IDD_HIGHSCORE"}, dump["events"])
        self.assertEqual(dump["phaseStart"], dump["clock"])

    def test_synchronous_jingles_hold_the_clock(self):
        # The death (5 x 250 ms), the jingle, then 500 ms: all on the virtual clock.
        without = run("command new\nset player.lives 1\n" + KILL + "tick\ndump\n").dumps[0]
        with_media = run("command new\nset player.lives 1\n" + KILL + "tick\ndump\n",
                         media_from=RES_DIR).dumps[0]
        self.assertEqual(without["clock"], TEST_CLOCK_START + TICK_PERIOD_MS + 1250 + 500)
        jingle = with_media["clock"] - without["clock"]
        self.assertGreater(jingle, 300)
        self.assertLessEqual(jingle, 2000)

    def test_music_of_a_session(self):
        script = ("tick 2\ndump\ncommand new\ntick 2\ndump\nmusicend\ntick\ndump\n"
                  "set player.lives 1\n" + KILL + "tick\ntick 50\ndump\n")
        dumps = run(script, media_from=RES_DIR).dumps

        def music(dump):
            return [(e["action"], e["file"]) for e in dump["events"] if e["event"] == "music"]

        self.assertEqual(music(dumps[0]), [("open", "INTRO.MID"), ("play", "INTRO.MID")])
        self.assertEqual(music(dumps[1]), [("stop", "INTRO.MID"), ("close", "INTRO.MID"),
                                           ("open", "CHASE.MID"), ("play", "CHASE.MID")])
        self.assertEqual(music(dumps[2]), [("stop", "CHASE.MID"), ("close", "CHASE.MID"),
                                           ("open", "CHASE.MID"), ("play", "CHASE.MID")])
        self.assertEqual(music(dumps[3]), [("stop", "CHASE.MID"), ("close", "CHASE.MID"),
                                           ("open", "INTRO.MID"), ("play", "INTRO.MID")])
        self.assertIn(dumps[3]["gameState"], (0, 3))

    def test_same_script_same_dumps(self):
        script = ("command new\nkey left\ntick 40\ndump\nkey down\ntick 40\ndump\n"
                  "command pause\ntick 3\ncommand pause\nkey right\ntick 80\ndump\n")
        first = run(script, media_from=RES_DIR)
        second = run(script, media_from=RES_DIR)
        self.assertEqual(first.stdout, second.stdout)
        self.assertEqual(len(first.dumps), 3)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    RES_DIR = os.path.abspath(sys.argv.pop(1))
    unittest.main()
