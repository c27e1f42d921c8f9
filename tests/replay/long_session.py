"""A long session of random keys and commands, with the game's invariants checked at every dump.

usage: long_session.py GLOMPER_REPLAY RES_DIR TICKS [--script-out FILE]

The script is generated from a fixed seed, so a failure can be replayed. Between two dumps the
score may only grow by the points of the pills, power pills and ghosts eaten meanwhile, as the
dump's effect events tell; every New Game comes right after a dump.
"""

import json
import os
import random
import subprocess
import sys
import tempfile

import replay

DUMP_EVERY = 25


MAZE_COUNT = 4


def load_mazes(program):
    """The four built-in mazes as the program loads them."""
    script = "".join("maze %d\ndump\n" % m for m in range(MAZE_COUNT))
    return [dump["grid"] for dump in replay.run(program, script).dumps]


def generate(ticks, seed=20261222):
    rng = random.Random(seed)
    keys = ["left", "up", "right", "down"]
    lines = ["command new"]
    new_game_windows = {0}
    dumps = 0
    tick = 0
    while tick < ticks:
        roll = rng.random()
        if roll < 0.30:
            lines.append("key " + rng.choice(keys))
        elif roll < 0.31:
            lines.append("key %d" % rng.randrange(0, 256))
        elif roll < 0.313:
            lines.append("command pause")
            lines.append("tick %d" % rng.randrange(1, 5))
            lines.append("command pause")
        elif roll < 0.315:
            lines.append("activate %d" % rng.randrange(0, 2))
        elif roll < 0.317:
            lines.append("command " + rng.choice(["version", "about", "1234", "0"]))
        elif roll < 0.319:
            lines.append("musicend")
        elif roll < 0.320:
            lines.append("name " + rng.choice(["", "Ada", "x" * 40, "Zoë"]))
        elif roll < 0.321:
            lines.append("size %d %d" % (rng.randrange(0, 1200), rng.randrange(0, 1200)))
        step = rng.randrange(1, 8)
        lines.append("tick %d" % step)
        tick += step
        if tick // DUMP_EVERY > dumps:
            dumps += 1
            lines.append("dump")
            # After a game over, and now and then mid-game, a new game starts.
            if rng.random() < 0.02:
                lines.append("command new")
                new_game_windows.add(dumps)
    lines.append("dump")
    return "\n".join(lines) + "\n", new_game_windows


POINTS = {"pill.wav": 10, "LargePill.wav": 50, "gotghost.wav": 200}


class Checker:
    """The invariants, dump by dump, keeping only what the next dump needs."""

    def __init__(self, new_game_windows, mazes):
        self.new_game_windows = new_game_windows
        self.mazes = mazes
        self.problems = []
        self.dumps = 0
        self.score = 0
        self.state = None
        self.states = set()
        self.game_overs = 0
        self.best = 0

    def add(self, dump):
        index = self.dumps
        self.dumps += 1
        where = "dump %d (clock %d)" % (index, dump["clock"])
        if dump["gameState"] not in (0, 1, 2, 3, 5):
            self.problems.append("%s: state %d" % (where, dump["gameState"]))
        player = dump["player"]
        for actor in [player] + dump["ghosts"]:
            if not (0 <= actor["x"] < 20 and 0 <= actor["y"] < 20):
                self.problems.append("%s: actor off the grid at %d,%d" % (
                    where, actor["x"], actor["y"]))
        if not 0 <= player["lives"] <= 3:
            self.problems.append("%s: lives %d" % (where, player["lives"]))
        maze = self.mazes[dump["levelIndex"]]
        for y, row in enumerate(dump["grid"]):
            for x, code in enumerate(row):
                if code != "0" and code != maze[y][x]:
                    self.problems.append("%s: cell %d,%d holds %s" % (where, x, y, code))
        gained = sum(POINTS.get(e.get("file"), 0) for e in dump["events"]
                     if e["event"] == "effect")
        expected = gained if index in self.new_game_windows else self.score + gained
        if player["score"] != expected:
            self.problems.append("%s: score %d, expected %d" % (where, player["score"], expected))
        self.score = player["score"]
        self.best = max(self.best, self.score)
        if dump["gameState"] == 5 and self.state not in (None, 5):
            self.game_overs += 1
        self.state = dump["gameState"]
        self.states.add(self.state)


def run_checked(program, res_dir, script, checker):
    """Runs the script, handing each dump to the checker as it comes; returns the exit code."""
    with tempfile.TemporaryDirectory(prefix="glomper-soak-") as folder, \
            tempfile.TemporaryFile() as errors:
        replay.prepare(folder, media_from=res_dir)
        with open(os.path.join(folder, "session.txt"), "w", encoding="latin-1") as f:
            f.write(script)
        child = subprocess.Popen([os.path.abspath(program), "session.txt"], cwd=folder,
                                 stdout=subprocess.PIPE, stderr=errors, encoding="latin-1")
        for line in child.stdout:
            checker.add(json.loads(line))
        code = child.wait()
        errors.seek(0)
        if code != 0:
            print(errors.read().decode("latin-1"))
    return code


def main():
    program, res_dir, ticks = sys.argv[1], sys.argv[2], int(sys.argv[3])
    script, new_game_windows = generate(ticks)
    if "--script-out" in sys.argv:
        with open(sys.argv[sys.argv.index("--script-out") + 1], "w") as out:
            out.write(script)
    checker = Checker(new_game_windows, load_mazes(program))
    code = run_checked(program, res_dir, script, checker)
    if code != 0:
        print("glomper-replay ended with code %d" % code)
        return 1
    print("%d ticks, %d dumps, states seen %s, %d game overs, best score %d" % (
        ticks, checker.dumps, sorted(checker.states), checker.game_overs, checker.best))
    problems = checker.problems
    if checker.game_overs == 0 or 1 not in checker.states:
        problems.append("the session never played to a game over")
    for problem in problems[:20]:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
