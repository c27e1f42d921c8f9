"""What comes while the game waits: a key pressed during the death sequence and during the new
maze's jingle, each taking its real time, reaches the game once the wait is over, in its turn,
as the Windows program's message queue delivers it after a synchronous sound."""

import os
import re
import time

from harness import CMD_ABOUT, CMD_NEW_GAME, CMD_VERSION, VK_LEFT, VK_UP, Glomper, Replay, check
from steps import case, fresh, replay_script

# A golden session's bot, whose keys clear the first maze.
BOT_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "golden", "sessions",
                          "bot-four-mazes", "script.txt")
KEY_NAMES = {"left": "Left", "up": "Up", "right": "Right", "down": "Down"}
# Well inside either wait: five death frames of 250 ms, or the jingle.
INTO_THE_WAIT_SECONDS = 0.3


def steps_of(lines):
    """A script's keys, the New Game command and its ticks one by one, as (verb, word)."""
    steps = []
    for line in lines:
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "tick":
            steps += [("tick", None)] * (int(words[1]) if len(words) > 1 else 1)
        elif words[0] in ("key", "command"):
            steps.append((words[0], words[1]))
    return steps


def as_script(steps):
    return ["tick 1" if verb == "tick" else f"{verb} {word}" for verb, word in steps]


def first_tick_where(replay, glomper, steps, wanted):
    """How many steps, up to and with the first tick after which `wanted(state)` holds."""
    script = []
    for verb, word in steps:
        script.append("tick 1\ndump" if verb == "tick" else f"{verb} {word}")
    dumps = iter(replay.dumps(replay_script(glomper, script)))
    for count, (verb, _) in enumerate(steps, 1):
        if verb == "tick" and wanted(next(dumps)):
            return count
    raise AssertionError("the script never gets there")


def drive(glomper, steps):
    """The steps on the program: real key presses, the test's ticks."""
    ticks = 0
    for verb, word in steps + [("end", None)]:
        if verb == "tick":
            ticks += 1
            continue
        if ticks:
            glomper.tick(ticks)
            ticks = 0
        if verb == "key":
            code = {"left": VK_LEFT, "up": VK_UP}.get(word)
            glomper.press(KEY_NAMES[word], f"key {code}" if code else r"key \d+")
        elif verb == "command":
            glomper.press("F2", f"command {CMD_NEW_GAME}")


def into_the_wait(glomper):
    """Starts the tick that waits, in real time, and returns well inside the wait: the mark of
    what the program says from the tick on."""
    glomper.send("hold real")
    glomper.wait_for("hold real")
    mark = glomper.mark()
    glomper.send("tick 1")
    time.sleep(INTO_THE_WAIT_SECONDS)
    return mark


def standing_and_bot():
    """The two waits: a death while standing still, and the bot's first cleared maze."""
    with open(BOT_SCRIPT, encoding="utf-8") as script:
        bot = steps_of(script.read().splitlines())
    standing = [("command", "new")] + [("tick", None)] * 200
    return [("death", standing, lambda state: state["player"]["lives"] < 3),
            ("new-maze", bot, lambda state: state["levelIndex"] == 1)]


def up_to_the_wait(paths, work, glomper, name, steps, wanted):
    """Drives the program up to the tick that waits; that many steps, and a replay beside it."""
    # A folder of its own for each run: a game that ends there leaves its table.
    finder = Replay(paths.replay, os.path.join(work, f"find-{name}"), paths.media)
    waiting = first_tick_where(finder, glomper, steps, wanted)
    drive(glomper, steps[:waiting - 1])
    return waiting, Replay(paths.replay, os.path.join(work, f"replay-{name}"), paths.media)


def key_during_the_wait(glomper, key, code):
    """The tick that waits, with the key pressed while it waits; the key is told after it."""
    mark = into_the_wait(glomper)
    glomper.key(key)
    glomper.wait_for(f"key {code}")
    said = glomper.said_since(mark)
    check("ticked 1" in said and said.index("ticked 1") < said.index(f"key {code}"),
          f"the key reached the game before the wait was over: {said}")
    glomper.send("hold virtual")
    glomper.wait_for("hold virtual")


@case
def keys_during_waits(paths):
    """A key pressed during the death frames and one during the new maze's jingle, both held in
    real time, are taken after the wait, and the game goes on with them as the replay does with
    the key after the tick."""
    work = fresh(paths, "keys_during_waits")
    for (name, steps, wanted), (key, code, word) in zip(
            standing_and_bot(), [("Up", VK_UP, "up"), ("Left", VK_LEFT, "left")]):
        glomper = Glomper(paths, work, ["--scale", "1"])
        try:
            waiting, replay = up_to_the_wait(paths, work, glomper, name, steps, wanted)
            key_during_the_wait(glomper, key, code)
            glomper.tick(3)
            after = as_script(steps[:waiting]) + [f"key {word}", "tick 3", f"frame {name}.ppm"]
            glomper.expect_picture(replay.frames(replay_script(glomper, after))[0], name)
        finally:
            glomper.stop()


@case
def boxes_during_waits(paths):
    """The About box asked for during the death frames and the version box during the new
    maze's jingle open once the wait is over, close on Escape or Enter, and the game then goes
    on as the replay does."""
    work = fresh(paths, "boxes_during_waits")
    for (name, steps, wanted), (key, command, title, closing) in zip(
            standing_and_bot(), [("F1", CMD_ABOUT, "the About box", "Escape"),
                                 ("shift+F1", CMD_VERSION, "the version box", "Return")]):
        glomper = Glomper(paths, work, ["--scale", "1"])
        try:
            waiting, replay = up_to_the_wait(paths, work, glomper, name, steps, wanted)
            mark = into_the_wait(glomper)
            glomper.key(key)
            glomper.wait_for("box open")
            said = glomper.said_since(mark)
            check(said.index("ticked 1") < said.index(f"command {command}"),
                  f"{title} opened before the wait was over: {said}")
            glomper.key(closing)
            glomper.wait_for("box closed")
            glomper.send("hold virtual")
            glomper.wait_for("hold virtual")
            glomper.tick(2)
            # What the window took of the keys (Shift is a key of its own, as on Windows).
            taken = [line for line in said if re.fullmatch(r"(key|command) \d+", line)]
            after = as_script(steps[:waiting]) + taken + ["tick 2", f"frame {name}.ppm"]
            glomper.expect_picture(replay.frames(replay_script(glomper, after))[0], name)
        finally:
            glomper.stop()
