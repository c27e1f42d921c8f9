"""The high-score table: the name entry at a game's end and the file it writes, a damaged
table, no folder for the table, missing media, and a read-only table."""

import os
import shutil
import signal
import subprocess

import harness
from harness import CMD_EXIT, CMD_NEW_GAME, VK_RIGHT, Glomper, Replay, check
from steps import (AnotherUser, TICKS_TO_GAME_OVER, case, fresh, held_seconds, high_score_file,
                   installed_copy, play_to_game_over, replay_script, row_replays, seed_old_rows,
                   shows_entry_panel, shows_notice, table_rows)


@case
def name_entry(paths):
    """The deaths and the game-over jingle hold the game for their real length; a qualifying
    score opens the entry over the playfield; Escape leaves it open; typed text (UTF-8 to the
    table's Latin-1, '?' beyond it) and Enter write the 280-byte file; the next entry starts
    with that name, Backspace takes characters off."""
    work = fresh(paths, "name_entry")
    seed_old_rows(paths, work)
    glomper = Glomper(paths, work, ["--scale", "1"])
    try:
        glomper.send("hold real")
        glomper.wait_for("hold real")
        took = play_to_game_over(glomper)
        check(took >= held_seconds(paths), f"the game's end held the game for only {took:.2f} s")
        check(shows_entry_panel(glomper), "no entry panel over the playfield")
        mark = glomper.mark()
        glomper.key("Escape")
        glomper.wait_for("entry key 27")
        check("entry closed" not in glomper.said_since(mark), "Escape closed the entry")
        harness.run(["xdotool", "type", "--delay", "30", "Zoë Ω"])
        glomper.key("Return")
        glomper.wait_for("entry closed")
        glomper.wait_for(f"ticked {TICKS_TO_GAME_OVER}", 30)
        with open(os.path.join(glomper.score_folder, "HIGHSCORE.DAT"), "rb") as table:
            rows = table_rows(table.read())
        check(rows[0][0] == b"Zo\xeb ?" and rows[0][1] > 0, f"the table's first row is {rows[0]}")

        glomper.send("hold virtual")
        glomper.wait_for("hold virtual")
        play_to_game_over(glomper)
        glomper.key("BackSpace", "BackSpace")
        harness.run(["xdotool", "type", "--delay", "30", "x"])
        glomper.key("KP_Enter")
        glomper.wait_for("entry closed")
        glomper.wait_for(f"ticked {TICKS_TO_GAME_OVER}", 30)
        with open(os.path.join(glomper.score_folder, "HIGHSCORE.DAT"), "rb") as table:
            names = [name for name, _ in table_rows(table.read())]
        check(b"Zo\xebx" in names and b"Zo\xeb ?" in names, f"the table holds {names}")
        check(not os.path.exists(os.path.join(glomper.score_folder, "HIGHSCORE.DAT.new")),
              "a temporary table file was left")
    finally:
        glomper.stop()


@case
def bad_files(paths):
    """A damaged table reads as the Windows program reads it; with no folder for the scores the
    game plays on and writes nothing where it was started; without its media it plays silent
    and names each missing file once."""
    work = fresh(paths, "bad_files")
    damaged = b"\xff" * 30 + b"Half"  # a short file: the first row and a piece of the second
    glomper = Glomper(paths, work, ["--scale", "1"])
    glomper.stop()
    with open(os.path.join(glomper.score_folder, "HIGHSCORE.DAT"), "wb") as table:
        table.write(damaged)
    glomper = Glomper(paths, work, ["--scale", "1"])
    try:
        replay = Replay(paths.replay, os.path.join(work, "replay"), paths.media)
        with open(os.path.join(replay.folder, "HIGHSCORE.DAT"), "wb") as table:
            table.write(damaged)
        frames = replay.frames(replay_script(glomper, ["tick 2", "frame scores.ppm"]))
        glomper.tick(2)
        glomper.expect_picture(frames[0], "damaged-table", hint=True)
        told = [line for line in glomper.stderr().splitlines() if "damaged" in line]
        check(len(told) == 1 and os.path.join(glomper.score_folder, "HIGHSCORE.DAT") in told[0]
              and "34 bytes" in told[0], f"the damaged table not told once: {glomper.stderr()}")
    finally:
        glomper.stop()

    program, _ = installed_copy(paths, os.path.join(work, "bare"), media=False)
    blocked = os.path.join(work, "blocked")
    with open(blocked, "w") as not_a_folder:
        not_a_folder.write("a file where the data folder would go\n")
    started_in = os.path.join(work, "started-in")
    os.makedirs(started_in)
    glomper = Glomper(paths, work, ["--scale", "1"], env={"XDG_DATA_HOME": blocked},
                      program=program, cwd=started_in)
    try:
        glomper.tick(3)
        check(shows_notice(glomper), "no notice on screen of the missing data folder")
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        glomper.press("Right", f"key {VK_RIGHT}")
        glomper.tick(TICKS_TO_GAME_OVER)
        glomper.press("ctrl+q", f"command {CMD_EXIT}")
        check(glomper.wait_exit() == 0, "no score folder: exit code not 0")
        errors = glomper.stderr()
        check("No folder for the high scores" in errors, errors)
        for name in ("pill.wav", "INTRO.MID"):
            check(errors.count(name) == 1, f"{name} not named once: {errors}")
        missing_effect = [line for line in errors.splitlines() if "pill.wav" in line][0]
        check(os.path.join(os.path.dirname(program), "..", "share", "glomper", "pill.wav")
              in missing_effect and "No such file or directory" in missing_effect,
              f"the missing effect told without its path or the reason: {missing_effect}")
        check(os.listdir(started_in) == [], f"files written where it started: {os.listdir(started_in)}")
    finally:
        glomper.stop()


def enter_name(glomper, name):
    play_to_game_over(glomper)
    harness.run(["xdotool", "type", "--delay", "30", name])
    glomper.key("Return")
    glomper.wait_for("entry closed")
    glomper.wait_for(f"ticked {TICKS_TO_GAME_OVER}", 30)


@case
def read_only_table(paths):
    """A read-only table in a read-only folder is read; the entry at a game's end is taken, the
    game plays on, the file stays exactly as it was with nothing left beside it, and the player
    is told so on screen and on standard error with the file's path. The table is kept for the
    run: once the folder may be written again, the next save writes both new names."""
    with AnotherUser(paths) as other:
        folder = os.path.join(other.work, "xdg", "glomper")
        os.makedirs(folder)
        table_file = os.path.join(folder, "HIGHSCORE.DAT")
        table = high_score_file([(f"Kept {i}", 0) for i in range(10)])
        with open(table_file, "wb") as out:
            out.write(table)
        os.chmod(table_file, 0o444)
        os.chmod(folder, 0o555)
        glomper = other.start(paths, ["--scale", "1"])
        try:
            glomper.tick(2)
            replay = Replay(paths.replay, os.path.join(other.work, "replay"), paths.media)
            shutil.copy(table_file, replay.folder)
            glomper.expect_picture(
                replay.frames(replay_script(glomper, ["tick 2", "frame t.ppm"]))[0],
                "read-only-table", hint=True)  # with no notice over it
            enter_name(glomper, "New")
            told = [line for line in glomper.stderr().splitlines() if "could not be saved" in line]
            check(len(told) == 1 and table_file in told[0], f"standard error: {glomper.stderr()}")
            check(shows_notice(glomper), "no notice on screen of the failed save")
            with open(table_file, "rb") as kept:
                check(kept.read() == table, "the read-only table was changed")
            check(os.listdir(folder) == ["HIGHSCORE.DAT"], f"left beside it: {os.listdir(folder)}")

            os.chmod(folder, 0o777)
            os.chmod(table_file, 0o666)
            # The entry starts with the last name.
            enter_name(glomper, "Again")
            with open(table_file, "rb") as saved:
                names = [name for name, _ in table_rows(saved.read())]
            check(b"New" in names and b"NewAgain" in names, f"the table saved holds {names}")
            glomper.press("ctrl+q", f"command {CMD_EXIT}")
            check(glomper.wait_exit() == 0, "read-only table: exit code not 0")
        finally:
            glomper.stop()
            os.chmod(folder, 0o755)


@case
def quit_during_entry(paths):
    """Closing the window, Ctrl+Q, SIGTERM or SIGINT while the entry is open take the name as
    it stands, as OK does: it is saved and the program exits with 0. A signal during play ends
    it with 0 as well."""
    work = fresh(paths, "quit_during_entry")
    quits = {
        "close button": lambda glomper: harness.run([paths.close_window, glomper.window]),
        "Ctrl+Q": lambda glomper: glomper.key("ctrl+q"),
        "SIGTERM": lambda glomper: glomper.process.send_signal(signal.SIGTERM),
        "SIGINT": lambda glomper: glomper.process.send_signal(signal.SIGINT),
    }
    table_file = os.path.join(work, "xdg", "glomper", "HIGHSCORE.DAT")
    os.makedirs(os.path.dirname(table_file))
    with open(table_file, "wb") as table:
        table.write(high_score_file([(f"Old {i}", 0) for i in range(10)]))
    for number, (how, quit) in enumerate(quits.items()):
        glomper = Glomper(paths, work, ["--scale", "1"])
        try:
            play_to_game_over(glomper)
            name = f"Quit {number}"
            harness.run(["xdotool", "type", "--delay", "30", name])
            glomper.key("End")
            glomper.wait_for("entry key .*")
            quit(glomper)
            check(glomper.wait_exit() == 0, f"{how} during the entry: exit code not 0")
        finally:
            glomper.stop()
        with open(table_file, "rb") as table:
            names = [row[0] for row in table_rows(table.read())]
        check(name.encode() in names, f"{how} during the entry: the table holds {names}")
    for signal_number in (signal.SIGTERM, signal.SIGINT):
        glomper = Glomper(paths, work, ["--scale", "1"])
        try:
            glomper.press("F2", f"command {CMD_NEW_GAME}")
            glomper.tick(2)
            glomper.process.send_signal(signal_number)
            check(glomper.wait_exit() == 0, f"{signal_number.name} during play: exit code not 0")
        finally:
            glomper.stop()


@case
def data_folder_by_xdg_rules(paths):
    """An empty or relative XDG_DATA_HOME is ignored: the table is read from and saved to
    ~/.local/share/glomper, and nothing is made where the program was started."""
    for data_home in ("", "relative"):
        work = fresh(paths, "data_folder_by_xdg_rules")
        home = os.path.join(work, "home")
        folder = os.path.join(home, ".local", "share", "glomper")
        os.makedirs(folder)
        table_file = os.path.join(folder, "HIGHSCORE.DAT")
        with open(table_file, "wb") as table:
            table.write(high_score_file([(f"Home {i}", 0) for i in range(10)]))
        started_in = os.path.join(work, "started-in")
        os.makedirs(started_in)
        glomper = Glomper(paths, work, ["--scale", "1"],
                          env={"XDG_DATA_HOME": data_home, "HOME": home}, cwd=started_in)
        try:
            enter_name(glomper, "Home")
            glomper.press("ctrl+q", f"command {CMD_EXIT}")
            check(glomper.wait_exit() == 0, f"XDG_DATA_HOME={data_home!r}: exit code not 0")
        finally:
            glomper.stop()
        with open(table_file, "rb") as table:
            rows = table_rows(table.read())
        check(rows[0][0] == b"Home", f"XDG_DATA_HOME={data_home!r}: the table holds {rows}")
        check(os.listdir(started_in) == [],
              f"XDG_DATA_HOME={data_home!r}: made where it started: {os.listdir(started_in)}")


def replayed_names(paths, rows_file, work):
    """The names whose games the rows' replays beside the table hold, each verified."""
    names = set()
    for number, data in enumerate(row_replays(rows_file)):
        path = os.path.join(work, f"row-{number}.glomper-replay")
        with open(path, "wb") as out:
            out.write(data)
        verified = subprocess.run([paths.replay, "--verify", path], capture_output=True,
                                  text=True, encoding="latin-1", timeout=60)
        check(verified.returncode == 0, f"a row's replay does not verify: {verified.stderr}")
        names.add(verified.stdout.split("\nname ", 1)[1].split("\n", 1)[0])
    return names


@case
def copies_at_once(paths):
    """Copies of the program on one data folder, each at its name entry with the table it read
    at its start, enter their names one after another: every name is in the table after the
    round, none told as failed, nothing left beside the table but the rows' replays, one for each
    of the names, each of which glomper-replay verifies."""
    work = fresh(paths, "copies_at_once")
    shared = os.path.join(work, "shared")
    folder = os.path.join(shared, "glomper")
    os.makedirs(folder)
    table_file = os.path.join(folder, "HIGHSCORE.DAT")
    for copies, rounds in ((2, 3), (8, 2)):
        kept = lost = 0
        for round_number in range(rounds):
            with open(table_file, "wb") as table:
                table.write(high_score_file([(f"Old {i}", 0) for i in range(10)]))
            running = []
            try:
                for copy in range(copies):
                    glomper = Glomper(paths, os.path.join(work, f"copy-{copies}-{copy}"),
                                      ["--scale", "1"], env={"XDG_DATA_HOME": shared})
                    running.append(glomper)
                for glomper in running:
                    harness.run(["xdotool", "windowfocus", "--sync", glomper.window])
                    play_to_game_over(glomper)
                names = [f"C{copies}x{copy}r{round_number}" for copy in range(copies)]
                for glomper, name in zip(running, names):
                    harness.run(["xdotool", "windowfocus", "--sync", glomper.window])
                    harness.run(["xdotool", "type", "--delay", "30", name])
                    glomper.key("Return")
                    glomper.wait_for("entry closed")
                for glomper in running:
                    check("could not" not in glomper.stderr(), glomper.stderr())
            finally:
                for glomper in running:
                    glomper.stop()
            with open(table_file, "rb") as table:
                stored = [name.decode("latin-1") for name, _ in table_rows(table.read())]
            lost += len(set(names) - set(stored))
            kept += len(set(names) & set(stored))
            check(sorted(os.listdir(folder)) == ["HIGHSCORE.DAT", "HIGHSCORE.RPL"],
                  f"left beside it: {os.listdir(folder)}")
            replayed = replayed_names(paths, os.path.join(folder, "HIGHSCORE.RPL"), work)
            check(replayed == set(names) & set(stored),
                  f"the rows' replays are of {sorted(replayed)}, the rows of {sorted(stored)}")
        print(f"{copies} copies x {rounds} rounds: {kept} names kept, {lost} lost")
        check(lost == 0, f"{lost} names lost")
