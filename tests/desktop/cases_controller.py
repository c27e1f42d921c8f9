"""A game controller from start to table: plugged in while the program runs it works at once,
pulled out mid-game it pauses the game, plugged in again it goes on, and it enters a name;
the entry's OK answers the mouse too, and between games the keys and the click people try
first start a game. The controller is a
virtual one plugged into SDL (the machine has no device to make a real one), so that its
events come through SDL's controller layer as a real one's do."""

import os

import harness
from core_constants import VKEY_RETURN, VKEY_SPACE
from harness import CMD_NEW_GAME, CMD_PAUSE_GAME, VK_RIGHT, Glomper, Replay, check
from steps import (TICKS_TO_GAME_OVER, case, fresh, play_to_game_over, replay_script, seed_old_rows,
                   table_rows)


def pad(glomper, line, told):
    glomper.send(line)
    glomper.wait_for(told)


@case
def controller_plugged_and_pulled(paths):
    work = fresh(paths, "controller_plugged_and_pulled")
    glomper = Glomper(paths, work, ["--scale", "1"])
    try:
        frames = Replay(paths.replay, os.path.join(work, "replay"), paths.media).frames(
            replay_script(glomper, ["command new", "key right", "tick 6", "activate 0", "tick 6",
                                    "frame paused.ppm", "command pause", "tick 3",
                                    "frame going.ppm"]))
        pad(glomper, "pad attach", "pad attached")
        pad(glomper, "pad press a", f"command {CMD_NEW_GAME}")
        pad(glomper, "pad press dpright", f"key {VK_RIGHT}")
        glomper.tick(6)
        pad(glomper, "pad detach", "controller removed")
        glomper.tick(6)
        glomper.expect_picture(frames[0], "pulled_out")
        pad(glomper, "pad attach", "pad attached")
        pad(glomper, "pad press start", f"command {CMD_PAUSE_GAME}")
        glomper.tick(3)
        glomper.expect_picture(frames[1], "plugged_in_again")
    finally:
        glomper.stop()


def click(glomper, picture_x, picture_y, factor):
    """A real left click at a point of the picture, in a window the picture fills at `factor`."""
    harness.run(["xdotool", "mousemove", "--window", glomper.window, str(picture_x * factor),
                 str(picture_y * factor), "click", "1"])


def table_names(glomper):
    with open(os.path.join(glomper.score_folder, "HIGHSCORE.DAT"), "rb") as table:
        return [name for name, _ in table_rows(table.read())]


@case
def name_entry_by_pad_and_mouse(paths):
    """A controller alone enters a name (up and down choose the last letter, right adds one,
    left and B take one away, A is OK); typed text stops at the 23 characters the table keeps;
    a click on OK, in a window at twice the picture's size, is OK."""
    work = fresh(paths, "name_entry_by_pad_and_mouse")
    seed_old_rows(paths, work)
    glomper = Glomper(paths, work, ["--scale", "2"])
    try:
        pad(glomper, "pad attach", "pad attached")
        play_to_game_over(glomper)
        ok = [int(v) for v in glomper.wait_for(r"entry ok (\d+) (\d+) (\d+) (\d+)").groups()]
        # A, B, BA, B! (down from A goes round), B!A, B!AA, B!A, B!, B!A, B!B, OK.
        for button in ("dpup", "dpup", "dpright", "dpdown", "dpright", "dpright", "dpleft", "b",
                       "dpright", "dpup", "a"):
            pad(glomper, f"pad press {button}", "pad pressed .*")
        glomper.wait_for("entry closed")
        glomper.wait_for(f"ticked {TICKS_TO_GAME_OVER}", 30)
        check(b"B!B" in table_names(glomper), f"the table holds {table_names(glomper)}")

        play_to_game_over(glomper)
        typed = "abcdefghijklmnopqrstuvwxyz0123"
        harness.run(["xdotool", "type", "--delay", "20", typed])
        # What the entry took past the table's 23 would show here: one taken off leaves 22.
        glomper.press("BackSpace", "entry key 8")
        mark = glomper.mark()
        # Beside OK, then on it.
        click(glomper, ok[0] - 2, ok[1] + ok[3] // 2, 2)
        click(glomper, ok[0] + ok[2] // 2, ok[1] + ok[3] // 2, 2)
        glomper.wait_for("entry closed")
        check(len([line for line in glomper.said_since(mark) if line == "entry closed"]) == 1,
              "a click beside OK closed the entry")
        glomper.wait_for(f"ticked {TICKS_TO_GAME_OVER}", 30)
        kept = ("B!B" + typed)[:22].encode()
        check(kept in table_names(glomper), f"not {kept} in the table: {table_names(glomper)}")
    finally:
        glomper.stop()


def game_to_its_end(glomper):
    """A game in which the player runs into a wall, up to its end, on a table it does not
    reach."""
    glomper.press("Right", f"key {VK_RIGHT}")
    glomper.tick(TICKS_TO_GAME_OVER)


@case
def start_between_games(paths):
    """Between games the picture says how to start, and Enter, Space and a click on the picture
    start a game as F2 does; in a game Enter and Space are keys as any other, a click does
    nothing, and the hint is gone."""
    work = fresh(paths, "start_between_games")
    glomper = Glomper(paths, work, ["--scale", "2"])
    try:
        new_game = Replay(paths.replay, os.path.join(work, "replay"), paths.media).frames(
            replay_script(glomper, ["command new", "frame new.ppm"]))[0]
        for name, start in [("Enter", lambda: glomper.key("Return")),
                            ("Space", lambda: glomper.key("space")),
                            ("a click", lambda: click(glomper, 200, 100, 2))]:
            check(glomper.shows_hint(), f"{name}: no hint between games")
            start()
            glomper.wait_for(f"command {CMD_NEW_GAME}")
            # The first game's picture as glomper-replay draws it; a later one's lives are in
            # another frame of their animation.
            if name == "Enter":
                glomper.expect_picture(new_game, f"{name}: started")
            check(glomper.shows_hint(False), f"{name}: the hint stays over the game")
            mark = glomper.mark()
            glomper.press("Return", f"key {VKEY_RETURN}")
            glomper.press("space", f"key {VKEY_SPACE}")
            click(glomper, 200, 100, 2)
            game_to_its_end(glomper)
            check(not [line for line in glomper.said_since(mark) if line.startswith("command")],
                  f"Enter, Space or a click started a game during one: {glomper.said_since(mark)}")
    finally:
        glomper.stop()
