"""The game in progress kept at a signal and taken up at the next start, paused, where it was;
a kept game that cannot be taken set aside; a game's replay kept with its row of the table and
verified by glomper-replay."""

import os
import signal
import subprocess
import time
import zlib

import harness
from cases_waits import as_script, key_during_the_wait, standing_and_bot, up_to_the_wait
from harness import CMD_NEW_GAME, CMD_PAUSE_GAME, VK_LEFT, VK_RIGHT, VK_UP, Glomper, Replay, check
from steps import (TICKS_TO_GAME_OVER, case, fresh, play_to_game_over, replay_script, row_replays,
                   seed_old_rows, shows_notice, table_rows)

RESUME = "RESUME.TXT"


def record_fields(path):
    with open(path, encoding="latin-1") as record:
        return dict(line.rstrip("\n").split(" ", 1) for line in record)


def without(fields, *names):
    return {k: v for k, v in fields.items() if k not in names}


def with_check(record):
    """The record with its check made right again after a change."""
    body = record[:record.rindex(b"check ")]
    return body + b"check %08x\n" % zlib.crc32(body)


def terminated(glomper):
    glomper.process.send_signal(signal.SIGTERM)
    code = glomper.wait_exit()
    check(code == 0, f"SIGTERM ended the program with {code}: {glomper.stderr()}")


@case
def resume_after_sigterm(paths):
    """SIGTERM mid-game keeps it; the next start takes it up paused with the same fields and
    the same picture glomper-replay draws from the record; Pause goes on; the game's end puts
    its score in the table and its replay beside it, which glomper-replay verifies."""
    work = fresh(paths, "resume_after_sigterm")
    record = os.path.join(seed_old_rows(paths, work), RESUME)

    glomper = Glomper(paths, work, ["--scale", "1"])
    glomper.press("F2", f"command {CMD_NEW_GAME}")
    glomper.press("Right", f"key {VK_RIGHT}")
    glomper.tick(9)
    terminated(glomper)
    kept = record_fields(record)
    check(kept["gameState"] == "1" and int(kept["player.score"]) > 0,
          f"the kept game is in state {kept['gameState']} with score {kept['player.score']}")

    glomper = Glomper(paths, work, ["--scale", "1"])
    glomper.wait_for("resumed")
    terminated(glomper)
    again = record_fields(record)
    check(again["gameState"] == "2", f"the game came back in state {again['gameState']}")
    check(without(again, "gameState", "recording", "check") ==
          without(kept, "gameState", "recording", "check"),
          "the game came back with other fields: " +
          str({k: (kept.get(k), v) for k, v in again.items() if kept.get(k) != v}))

    glomper = Glomper(paths, work, ["--scale", "1"])
    try:
        glomper.wait_for("resumed")
        glomper.tick(1)
        replay = Replay(paths.replay, os.path.join(work, "replay"), paths.media)
        with open(record, "rb") as source, open(os.path.join(replay.folder, RESUME), "wb") as copy:
            copy.write(source.read())
        frame, = replay.frames(f"resume load {RESUME}\ntick 1\nframe paused.ppm\n")
        glomper.expect_picture(frame, "paused")
        glomper.press("p", f"command {CMD_PAUSE_GAME}")
        glomper.send(f"tick {4 * TICKS_TO_GAME_OVER}")
        glomper.wait_for("entry open", 60)
        glomper.key("A", "d", "a", "Return")
        glomper.wait_for("entry closed")
        glomper.wait_for(f"ticked {4 * TICKS_TO_GAME_OVER}", 60)
        terminated(glomper)
    finally:
        glomper.stop()
    with open(os.path.join(glomper.score_folder, "HIGHSCORE.DAT"), "rb") as table:
        name, score = table_rows(table.read())[0]
    check(name == b"Ada" and score >= int(kept["player.score"]),
          f"the table's first row is {name} {score}")
    replays = row_replays(os.path.join(glomper.score_folder, "HIGHSCORE.RPL"))
    check(len(replays) == 1, f"{len(replays)} replays kept for one row")
    path = os.path.join(work, "row.glomper-replay")
    with open(path, "wb") as out:
        out.write(replays[0])
    verified = subprocess.run([paths.replay, "--verify", path], capture_output=True, text=True,
                              cwd=work, timeout=60)
    check(verified.returncode == 0, f"the row's replay does not verify: {verified.stderr}")
    check(f"score {score}\n" in verified.stdout and "name Ada\n" in verified.stdout,
          f"verifying reached {verified.stdout!r}, the row is {name} {score}")
    check(not os.path.exists(record), "a game that ended left a kept game")


@case
def bad_resume_records(paths):
    """A damaged and an other-version kept game are each refused with a notice, set aside,
    and the program starts on its title screen; the table is untouched."""
    work = fresh(paths, "bad_resume_records")
    glomper = Glomper(paths, work, ["--scale", "1"])
    glomper.press("F2", f"command {CMD_NEW_GAME}")
    glomper.tick(3)
    terminated(glomper)
    record = os.path.join(glomper.score_folder, RESUME)
    with open(record, "rb") as source:
        good = source.read()
    damaged = good.replace(b"player.lives 3", b"player.lives 4")
    other = with_check(good.replace(b"glomper-resume 1", b"glomper-resume 9"))
    for what, data, told in (("damaged", damaged, "damaged"), ("other version", other,
                                                                "version 9")):
        with open(record, "wb") as out:
            out.write(data)
        glomper = Glomper(paths, work, ["--scale", "1"])
        try:
            check(shows_notice(glomper), f"{what}: no notice")
            glomper.tick(1)
            frame, = Replay(paths.replay, os.path.join(work, "replay-" + what[:5]),
                            paths.media).frames(replay_script(glomper, ["tick 1",
                                                                        "frame title.ppm"]))
        finally:
            glomper.stop()
        check(told in glomper.stderr() and "set aside" in glomper.stderr(),
              f"{what}: told {glomper.stderr()!r}")
        check("resumed" not in glomper.said_since(0), f"{what}: a bad record was taken up")
        with open(record + ".refused", "rb") as aside:
            check(aside.read() == data, f"{what}: the record set aside is not the one refused")
        check(not os.path.exists(record), f"{what}: the refused record is still in its place")


def script_game_replay(paths, work, glomper):
    """A game played by glomper-replay from the desktop program's start, saved as a replay:
    its path, and the picture and the claims it ends with."""
    replay = Replay(paths.replay, os.path.join(work, "made"), paths.media)
    lines = [f"set highScores.{row}.score 0" for row in range(10)]
    lines += ["name Ada", "command new", "key right", "tick 3000",
              "replay save game.glomper-replay"]
    replay.frames(replay_script(glomper, lines))
    path = os.path.join(replay.folder, "game.glomper-replay")
    frame, = replay.frames(f"replay play {path}\nframe end.ppm\n")
    return path, frame


@case
def watch_replay_file(paths):
    """A replay made by glomper-replay, given with --replay and dropped on the window, plays in
    the window to the picture glomper-replay ends it on, with its strip; Escape gives the
    program's own game back. A bad replay file is refused with a notice and changes nothing."""
    work = fresh(paths, "watch_replay_file")
    glomper = Glomper(paths, work, ["--scale", "1"])
    glomper.stop()
    path, end = script_game_replay(paths, work, glomper)
    glomper = Glomper(paths, work, ["--scale", "1", "--replay", path])
    try:
        glomper.wait_for("watching")
        check(shows_notice(glomper), "no strip while the replay plays")
        glomper.press("2", "watch key 50")
        glomper.send("tick 2000")
        glomper.wait_for("replay over", 60)
        picture = glomper.capture()
        expected = harness.shown_in_window(end, glomper.width, glomper.height)
        # The strip's band covers the status line and a little above it: the playfield above
        # that is compared.
        rows = 380 * glomper.width * 3
        check(picture[2][:rows] == expected[2][:rows],
              "the replay's end differs from glomper-replay's in "
              f"{harness.differing_pixels(picture, expected)} pixels")
        glomper.press("Escape", "watching stopped")
    finally:
        glomper.stop()

    bad = os.path.join(work, "bad.glomper-replay")
    with open(path, "rb") as source:
        data = bytearray(source.read())
    data[len(data) // 2] ^= 0x40
    with open(bad, "wb") as out:
        out.write(data)
    glomper = Glomper(paths, work, ["--scale", "1", "--replay", bad])
    try:
        glomper.wait_for("replay refused")
        check(shows_notice(glomper), "no notice for a damaged replay")
        check("damaged" in glomper.stderr(), f"told {glomper.stderr()!r}")
        glomper.press("F2", f"command {CMD_NEW_GAME}")
    finally:
        glomper.stop()


def played_game(paths, work):
    """A program that has played one game to its end over a table of ten zero rows, Ada's score
    in its first row with the replay beside it; between games again."""
    seed_old_rows(paths, work)
    glomper = Glomper(paths, work, ["--scale", "1"])
    try:
        play_to_game_over(glomper)
        glomper.key("A", "d", "a", "Return")
        glomper.wait_for("entry closed")
        glomper.wait_for(f"ticked {TICKS_TO_GAME_OVER}", 30)
        glomper.tick(60)
    except BaseException:
        glomper.stop()
        raise
    return glomper


def verified(paths, path, work):
    """What glomper-replay --verify says of a replay file, which it must verify."""
    result = subprocess.run([paths.replay, "--verify", path], capture_output=True, text=True,
                            cwd=work, timeout=60)
    check(result.returncode == 0, f"{path} does not verify: {result.stderr}")
    return result.stdout


@case
def watch_table_row(paths):
    """Between games the digit of a row watches the game that made it, to the picture the
    game ended on; a row without a replay is told so; Escape gives the program's game back."""
    work = fresh(paths, "watch_table_row")
    glomper = played_game(paths, work)
    try:
        replay = Replay(paths.replay, os.path.join(work, "replay"), paths.media)
        path = os.path.join(replay.folder, "row.glomper-replay")
        with open(path, "wb") as out:
            out.write(row_replays(os.path.join(glomper.score_folder, "HIGHSCORE.RPL"))[0])
        frame, = replay.frames(f"replay play {path}\nframe end.ppm\n")
        end = harness.shown_in_window(frame, glomper.width, glomper.height)
        glomper.press("2", "no replay for row 2")
        glomper.press("1", "watching")
        glomper.send("tick 2000")
        glomper.wait_for("replay over", 60)
        watched = glomper.capture()
        rows = 380 * glomper.width * 3
        check(watched[2][:rows] == end[2][:rows],
              "the row's replay ends on another picture than glomper-replay's in "
              f"{harness.differing_pixels(watched, end)} pixels")
        glomper.press("Escape", "watching stopped")
    finally:
        glomper.stop()


@case
def save_replay_files(paths):
    """Between games Ctrl+S saves the last game's replay, Ctrl and a row's digit that row's, and
    Ctrl+S while watching the replay watched: each a new file in the data folder, told in a
    notice, holding the row's replay byte for byte, which glomper-replay verifies and writes
    back the same."""
    work = fresh(paths, "save_replay_files")
    glomper = played_game(paths, work)
    saved = []
    try:
        row = row_replays(os.path.join(glomper.score_folder, "HIGHSCORE.RPL"))[0]
        for keys in (["ctrl+s"], ["ctrl+1"], ["1", "ctrl+s"]):
            for key in keys[:-1]:
                glomper.press(key, "watching")
            glomper.key(keys[-1])
            saved.append(glomper.wait_for(r"replay saved (.*)").group(1))
            check(shows_notice(glomper), f"{keys}: no notice says where the replay went")
            if len(keys) > 1:
                glomper.press("Escape", "watching stopped")
        glomper.press("ctrl+2", "no replay for row 2")
    finally:
        glomper.stop()
    check(len(set(saved)) == 3, f"the saves went to {saved}")
    for path in saved:
        check(os.path.dirname(path) == glomper.score_folder and
              path.endswith(".glomper-replay"), f"a replay saved as {path}")
        with open(path, "rb") as kept:
            check(kept.read() == row, f"{path} is not the row's replay")
    said = verified(paths, saved[0], work)
    with open(os.path.join(glomper.score_folder, "HIGHSCORE.DAT"), "rb") as table:
        name, score = table_rows(table.read())[0]
    check(f"score {score}\n" in said and f"name {name.decode()}\n" in said,
          f"verifying reached {said!r}, the row is {name} {score}")
    replay = Replay(paths.replay, os.path.join(work, "replay"), paths.media)
    replay.frames(f"replay play {saved[0]}\nreplay save again.glomper-replay\n")
    with open(os.path.join(replay.folder, "again.glomper-replay"), "rb") as again:
        check(again.read() == row, "glomper-replay writes the same game's replay otherwise")


def click(glomper, picture_x, picture_y):
    """A real left click at a point of the picture as the window shows it."""
    left, top, factor = harness.placed(glomper.width, glomper.height)
    harness.run(["xdotool", "mousemove", "--window", glomper.window,
                 str(left + factor * picture_x), str(top + factor * picture_y), "click", "1"])


@case
def click_table_row(paths):
    """On the table screen a click on a row with a replay watches it, anywhere across the row;
    a click on a row without one starts a game, as a click elsewhere between games does."""
    work = fresh(paths, "click_table_row")
    played_game(paths, work).stop()
    glomper = Glomper(paths, work, ["--scale", "1"])
    try:
        glomper.tick(1)
        state, = Replay(paths.replay, os.path.join(work, "replay"), paths.media).dumps(
            replay_script(glomper, ["tick 1", "dump"]))
        check(state["gameState"] == 3, f"the program is in state {state['gameState']}, not "
              "on the table screen")
        for x, y in ((30, 75), (350, 99)):
            click(glomper, x, y)
            glomper.wait_for(f"click {x} {y}")
            glomper.wait_for("watching")
            check(shows_notice(glomper), "no strip while the row's replay plays")
            glomper.press("Escape", "watching stopped")
        mark = glomper.mark()
        click(glomper, 150, 100)
        glomper.wait_for(f"command {CMD_NEW_GAME}")
        check("watching" not in glomper.said_since(mark), "a row without a replay was watched")
    finally:
        glomper.stop()


@case
def pause_and_step_a_replay(paths):
    """A replay watched paused stands still however long the timer runs, and each Right plays
    one tick: after N steps the window shows what glomper-replay draws after the game's first N
    ticks."""
    work = fresh(paths, "pause_and_step_a_replay")
    glomper = Glomper(paths, work, ["--scale", "1"])
    glomper.stop()
    path, _ = script_game_replay(paths, work, glomper)
    frames = Replay(paths.replay, os.path.join(work, "steps"), paths.media)
    start = [f"set highScores.{row}.score 0" for row in range(10)]
    start += ["name Ada", "command new", "key right"]
    glomper = Glomper(paths, work, ["--scale", "1", "--replay", path])
    try:
        glomper.wait_for("watching")
        glomper.press("space", "watch key 32")
        # The strip says it is paused in two lines: the playfield above them is compared.
        rows = 360 * glomper.width * 3
        stepped = 0
        for steps in (3, 4, 12):
            glomper.send("tick 40")
            for _ in range(steps - stepped):
                glomper.press("Right", f"watch key {0x4000004f}")
            stepped = steps
            frame, = frames.frames(replay_script(glomper, start + [f"tick {steps}",
                                                                     f"frame {steps}.ppm"]))
            expected = harness.shown_in_window(frame, glomper.width, glomper.height)
            deadline = time.monotonic() + 5
            while True:
                picture = glomper.capture()
                if picture[2][:rows] == expected[2][:rows] or time.monotonic() > deadline:
                    break
                time.sleep(0.1)
            check(picture[2][:rows] == expected[2][:rows],
                  f"after {steps} steps the window differs from glomper-replay's tick {steps} in "
                  f"{harness.differing_pixels(picture, expected)} pixels")
        glomper.press("Escape", "watching stopped")
    finally:
        glomper.stop()


@case
def keys_during_waits_replayed(paths):
    """A game with a key pressed during the death frames, and one with a key pressed during the
    new maze's jingle, each in real time, saved from the window at its end: the file is the
    replay glomper-replay records of the same input, byte for byte, and it verifies to the
    score the game reached."""
    work = fresh(paths, "keys_during_waits_replayed")
    for (name, steps, wanted), (key, code, word) in zip(
            standing_and_bot(), [("Up", VK_UP, "up"), ("Left", VK_LEFT, "left")]):
        glomper = Glomper(paths, work, ["--scale", "1"])
        try:
            waiting, replay = up_to_the_wait(paths, work, glomper, name, steps, wanted)
            key_during_the_wait(glomper, key, code)
            glomper.send("tick 3000")
            if glomper.wait_for("entry open|ticked 3000", 120).group(0) == "entry open":
                glomper.key("A", "d", "a", "Return")
                glomper.wait_for("entry closed")
                glomper.wait_for("ticked 3000", 120)
            glomper.key("ctrl+s")
            saved = glomper.wait_for(r"replay saved (.*)").group(1)
        finally:
            glomper.stop()
        live = ["name Ada"] + as_script(steps[:waiting]) + [f"key {word}", "tick 3000",
                                                            "replay save live.glomper-replay"]
        replay.frames(replay_script(glomper, live))
        with open(saved, "rb") as kept, \
                open(os.path.join(replay.folder, "live.glomper-replay"), "rb") as recorded:
            check(kept.read() == recorded.read(),
                  f"{name}: the window's replay is not glomper-replay's of the same input")
        state, = replay.dumps(f"replay play {saved}\ndump\n")
        said = verified(paths, saved, work)
        check(state["player"]["lives"] == 0 and f"score {state['player']['score']}\n" in said,
              f"{name}: the replay ends with {state['player']} and verifies to {said!r}")
