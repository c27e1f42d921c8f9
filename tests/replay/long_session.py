"""A long session of random keys and commands, with the game's invariants checked at every dump.

usage: long_session.py GLOMPER_REPLAY RES_DIR TICKS [--script-out FILE]

The script is generated from a fixed seed, so a failure can be replayed. Between two dumps the
score may only grow by the points of the pills, power pills and ghosts eaten meanwhile, as the
dump's effect events tell; every New Game comes right after a dump.
"""

import os
import random
import re
import sys

import replay

DUMP_EVERY = 25


def load_mazes(source_dir):
    """The four built-in mazes, read from the core's table of them."""
    path = os.path.join(source_dir, "src", "core", "world", "mazes.cpp")
    rows = re.findall(r'"([0-9a-f]{20})"', open(path).read())
    assert len(rows) == 80, "mazes.cpp should hold four mazes of 20 rows"
    return [rows[m * 20:(m + 1) * 20] for m in range(4)]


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


def check(dumps, new_game_windows, mazes):
    problems = []
    score = 0
    for index, dump in enumerate(dumps):
        where = "dump %d (clock %d)" % (index, dump["clock"])
        if dump["gameState"] not in (0, 1, 2, 3, 5):
            problems.append("%s: state %d" % (where, dump["gameState"]))
        player = dump["player"]
        actors = [player] + dump["ghosts"]
        for actor in actors:
            if not (0 <= actor["x"] < 20 and 0 <= actor["y"] < 20):
                problems.append("%s: actor off the grid at %d,%d" % (where, actor["x"], actor["y"]))
        if not 0 <= player["lives"] <= 3:
            problems.append("%s: lives %d" % (where, player["lives"]))
        maze = mazes[dump["levelIndex"]]
        for y, row in enumerate(dump["grid"]):
            for x, code in enumerate(row):
                if code != "0" and code != maze[y][x]:
                    problems.append("%s: cell %d,%d holds %s" % (where, x, y, code))
        gained = sum(POINTS.get(e.get("file"), 0) for e in dump["events"]
                     if e["event"] == "effect")
        expected = gained if index in new_game_windows else score + gained
        if player["score"] != expected:
            problems.append("%s: score %d, expected %d" % (where, player["score"], expected))
        score = player["score"]
    return problems


def main():
    program, res_dir, ticks = sys.argv[1], sys.argv[2], int(sys.argv[3])
    source_dir = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    script, new_game_windows = generate(ticks)
    if "--script-out" in sys.argv:
        with open(sys.argv[sys.argv.index("--script-out") + 1], "w") as out:
            out.write(script)
    result = replay.run(program, script, media_from=res_dir)
    if result.returncode != 0:
        print(result.stderr)
        print("glomper-replay ended with code %d" % result.returncode)
        return 1
    dumps = result.dumps
    problems = check(dumps, new_game_windows, load_mazes(source_dir))
    states = {d["gameState"] for d in dumps}
    game_overs = sum(1 for a, b in zip(dumps, dumps[1:]) if a["gameState"] != 5 and b["gameState"] == 5)
    print("%d ticks, %d dumps, states seen %s, %d game overs, best score %d" % (
        ticks, len(dumps), sorted(states), game_overs, max(d["player"]["score"] for d in dumps)))
    if game_overs == 0 or 1 not in states:
        problems.append("the session never played to a game over")
    for problem in problems[:20]:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
