"""A player for glomper-replay. It drives the program line by line, reads the state back with
`dump` after every tick, and chooses each key from what it reads: towards the nearest pill (or
blue ghost) by the cheapest path, where cells near a ghost cost more, and never onto a cell a
deadly ghost holds or steps onto next. A ghost's next cell follows from its dumped direction and
the walls; its later choices are not foreseen, so the bot can still be caught.

What it sends is recorded as a compact script (one `key` line per change of key, ticks merged)
with a `dump` every few ticks in place of its own dump after every tick: dumps change nothing
in the game, so the recorded script replays the same game.
"""

import heapq
import json
import os
import shutil
import subprocess
import tempfile

import golden
from core_constants import (BLINK_STEP_MS, BLINKS_PER_CYCLE, BLUE_PHASE_MS, MAZE_COLUMNS,
                            MAZE_ROWS, TICK_PERIOD_MS, TILE_PILL, TILE_POWER_PILL, TILE_WALL_H)

COLUMNS, ROWS = MAZE_COLUMNS, MAZE_ROWS
CELLS = COLUMNS * ROWS
# A cell's code is the tile it is drawn with; beyond the grid lies a wall.
WALL = TILE_WALL_H
PILL, POWER_PILL = TILE_PILL, TILE_POWER_PILL
KEYS = {"left": (-1, 0), "up": (0, -1), "right": (1, 0), "down": (0, 1)}
GHOST_STEPS = [(-1, 0), (0, -1), (1, 0), (0, 1)]  # by direction: left, up, right, down
# Extra cost of a cell by its distance from a deadly ghost's next cell.
DANGER = {0: 60, 1: 25, 2: 8, 3: 3}


def parse_grid(rows):
    return [int(c, 16) for row in rows for c in row]


def cell_at(grid, index):
    return grid[index] if 0 <= index < CELLS else WALL


def cell_xy(grid, x, y):
    return grid[y * COLUMNS + x] if 0 <= x < COLUMNS and 0 <= y < ROWS else WALL


def ghost_wall(code):
    return 2 <= code <= 7


def player_wall(code):
    return 2 <= code <= 8


def player_step(grid, x, y, key):
    dx, dy = KEYS[key]
    nx, ny = x + dx, y + dy
    if nx < 0:
        return COLUMNS - 1, y
    if nx > COLUMNS - 1:
        return 0, y
    return (nx, ny) if not player_wall(cell_xy(grid, nx, ny)) else (x, y)


def ghost_next(grid, ghost):
    """Where a ghost stands after its next move: it turns at walls, then steps."""
    index = ghost["y"] * COLUMNS + ghost["x"]
    around = [cell_at(grid, index - 1), cell_at(grid, index - COLUMNS),
              cell_at(grid, index + 1), cell_at(grid, index + COLUMNS)]
    direction = ghost["dir"]
    for _ in range(4):
        for d in range(4):
            if direction == d and ghost_wall(around[d]):
                direction = (d + 1) % 4
    dx, dy = GHOST_STEPS[direction] if 0 <= direction < 4 else (0, 0)
    return ghost["x"] + dx, ghost["y"] + dy


def blue_at(ghost, now):
    """Whether a ghost is blue at the meeting test of a tick at `now`."""
    if ghost["frightActive"] != 1:
        return ghost["blue"] != 0
    blue, blinking, since, count = (ghost["blue"], ghost["blinking"], ghost["frightSince"],
                                    ghost["blinkCount"])
    if (now - since) % 2**32 > BLUE_PHASE_MS and blinking == 0:
        blue, blinking, since = 0, 1, now
    if (now - since) % 2**32 > BLINK_STEP_MS and blinking == 1:
        blue = 1 if blue == 0 else 0
        count += 1 if blue == 0 else 0
    return blue != 0 and count < BLINKS_PER_CYCLE


def blue_time_left(ghost, now):
    if ghost["frightActive"] != 1 or ghost["blinking"] != 0 or ghost["blue"] == 0:
        return 0
    return BLUE_PHASE_MS - (now - ghost["frightSince"]) % 2**32


class Bot:
    """One game of glomper-replay in a folder of its own with all the media. Its modes of play:
    "eat" goes for pills, power pills and blue ghosts, "die" for the deadly ghosts."""

    def __init__(self, program, res_dir, dump_every):
        self.folder = golden.replay.prepare(tempfile.mkdtemp(prefix="glomper-bot-"), res_dir)
        self.process = subprocess.Popen([os.path.abspath(program)], cwd=self.folder,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        encoding="latin-1")
        self.dump_every = dump_every
        self.lines = []
        self.ticks = 0
        self.key = None
        self.seen = []  # the events of every step observed
        self.state = self.observe()

    def close(self):
        self.process.stdin.close()
        self.process.wait()
        shutil.rmtree(self.folder)

    def send(self, line):
        self.process.stdin.write(line + "\n")

    def observe(self):
        self.send("dump")
        self.process.stdin.flush()
        return json.loads(self.process.stdout.readline())

    def line(self, text):
        """A line of the script, sent and recorded as it is."""
        self.send(text)
        self.lines.append(text)
        if text.startswith("key "):
            self.key = text[4:]
        self.state = self.observe()
        self.seen.append(self.state["events"])

    def press(self, key):
        if key != self.key:
            self.line("key " + key)

    def tick(self):
        self.send("tick")
        if self.lines and self.lines[-1].startswith("tick"):
            count = int(self.lines[-1].split()[1]) if " " in self.lines[-1] else 1
            self.lines[-1] = "tick %d" % (count + 1)
        else:
            self.lines.append("tick")
        self.ticks += 1
        if self.ticks % self.dump_every == 0:
            self.lines.append("dump")
        self.state = self.observe()
        self.seen.append(self.state["events"])

    def ticks_until(self, done, limit):
        for _ in range(limit):
            if done(self.state):
                return True
            self.tick()
        return done(self.state)

    def play(self, done, limit, mode="eat", keep=lambda cell, code: False, before_step=None):
        """Plays until `done(state)` holds; False when `limit` ticks were not enough. The
        `before_step` function, given the bot, may add lines once the key is chosen."""
        for _ in range(limit):
            if done(self.state):
                return True
            if self.state["gameState"] == 1:
                self.press(self.choose(mode, keep))
                if before_step:
                    before_step(self)
            self.tick()
        return done(self.state)

    def script(self):
        return "\n".join(self.lines) + "\n"

    # The choice of a key. `keep(cell, code)` names food to leave for last: it is neither gone
    # for nor stepped on while other food is left.
    def choose(self, mode, keep=lambda cell, code: False):
        state = self.state
        grid = parse_grid(state["grid"])
        now = (state["clock"] + TICK_PERIOD_MS) % 2**32
        player = state["player"]
        px, py = player["x"], player["y"]
        ghosts = state["ghosts"]
        here = [(g["x"], g["y"]) for g in ghosts]
        nexts = [ghost_next(grid, g) for g in ghosts]
        blue = [blue_at(g, now) for g in ghosts]
        deadly = [i for i in range(len(ghosts)) if not blue[i]]

        def unsafe(cell):
            if grid[cell[1] * COLUMNS + cell[0]] == POWER_PILL:
                return False
            return any(here[i] == cell or nexts[i] == cell for i in deadly)

        def danger(cell):
            total = 0
            for i in deadly:
                d = abs(cell[0] - nexts[i][0]) + abs(cell[1] - nexts[i][1])
                total += DANGER.get(d, 0)
            return total

        food = {(i % COLUMNS, i // COLUMNS) for i, code in enumerate(grid)
                if code in (PILL, POWER_PILL)}
        kept = {cell for cell in food if keep(cell, grid[cell[1] * COLUMNS + cell[0]])}
        if kept != food:
            food -= kept

        def avoided(cell):
            return cell in kept and cell not in food

        if mode == "die" and deadly:
            targets = {nexts[i]: 0 for i in deadly}
            costs = lambda cell: 1  # noqa: E731
        else:
            targets = {cell: 0 for cell in food}
            for i, ghost in enumerate(ghosts):
                if blue_time_left(ghost, now) > 1500:
                    targets[nexts[i]] = -12
            costs = lambda cell: 1 + danger(cell) + (10**4 if avoided(cell) else 0)  # noqa: E731
        distance = self.distances(grid, targets, costs)
        order = ([self.key] if self.key in KEYS else []) + [k for k in KEYS if k != self.key]
        best, best_value = None, None
        for key in order:
            cell = player_step(grid, px, py, key)
            value = distance.get(cell, 10**6)
            if mode != "die":
                value += danger(cell) + (10**5 if unsafe(cell) else 0)
                value += 10**4 if avoided(cell) else 0
            if best_value is None or value < best_value:
                best, best_value, best_cell = key, value, cell
        # What the chosen step leads to, for sessions that act just before it.
        self.deadly_step = unsafe(best_cell)
        self.power_pill_step = grid[best_cell[1] * COLUMNS + best_cell[0]] == POWER_PILL
        return best

    @staticmethod
    def distances(grid, targets, cost):
        """The cheapest way from each cell to a target, a cell's cost paid on entering it."""
        entering = {}
        for index in range(CELLS):
            x, y = index % COLUMNS, index // COLUMNS
            if player_wall(grid[index]):
                continue
            for key in KEYS:
                to = player_step(grid, x, y, key)
                if to != (x, y):
                    entering.setdefault(to, []).append((x, y))
        best = dict(targets)
        queue = [(d, cell) for cell, d in targets.items()]
        heapq.heapify(queue)
        while queue:
            d, cell = heapq.heappop(queue)
            if d > best.get(cell, 10**9):
                continue
            for before in entering.get(cell, []):
                through = d + cost(cell)
                if through < best.get(before, 10**9):
                    best[before] = through
                    heapq.heappush(queue, (through, before))
        return best
