"""What the Windows program asks of the system where no picture shows it, read from Wine's trace
of the program's calls: the period of its timer, the end of a piece of music coming back to its
window, and which sound effects hold the game until they have played. (Wine here has no
synthesiser or sound device: the calls are all there is to see.)"""

import os
import re
import time

from case_support import case, check, program_copy, work_dir
from harness import CMD_NEW_GAME, TICK_PERIOD_MS, Glomper

# The program's game timer, as win_main.cpp and the name dialog (windows_platform.cpp) set it.
GAME_TIMER_ID = 1
MM_MCINOTIFY = 0x3B9
MCI_NOTIFY_SUCCESSFUL = 1
MCI_NOTIFY_ABORTED = 4
MCI_NOTIFY = 0x1

# "NtUserSetTimer Added HWND ID PROC timeout MS", from the msg channel.
SET_TIMER = re.compile(r"NtUserSetTimer Added (\S+) (\S+) \S+ timeout (\d+)")
# "mciSendCommandA (DEVICE, MCI_COMMAND, FLAGS, PARAMETERS)", from the mci channel.
MCI_COMMAND = re.compile(r"mciSendCommandA \((\w+), (MCI_\w+), (\w+),")
# "peek_message got type N msg 3b9 (MM_MCINOTIFY) hwnd HWND wp WPARAM lp LPARAM", from the msg
# channel: a notification the window's thread took from its queue, and the window it was for.
MCI_NOTIFY_TAKEN = re.compile(r"peek_message got type \d+ msg 3b9 \(MM_MCINOTIFY\) "
                              r"hwnd (\w+) wp (\w+) lp (\w+)")


def read_trace(path):
    with open(path, "rb") as file:
        return file.read().decode("latin-1")


def game_timers(trace):
    """The periods of the game timer's SetTimer calls, in order."""
    return [int(ms) for _, ident, ms in SET_TIMER.findall(trace) if int(ident, 16) == GAME_TIMER_ID]


def mci_commands(trace):
    """(device, command, flags) of each MCI command, in order."""
    return [(int(device, 16), command, int(flags, 16))
            for device, command, flags in MCI_COMMAND.findall(trace)]


def ticks_until(glomper, wanted, ticks):
    """Waits tick by tick (a tick draws a new picture) until `wanted()`, at most `ticks` ticks;
    whether it came."""
    for _ in range(ticks):
        if wanted():
            return True
        if not glomper.watch(1, 10):
            return wanted()
    return wanted()


@case
def tick_timer(paths):
    """At start-up the program sets its game timer once, to the tick period."""
    folder = work_dir(paths, "tick_timer")
    trace = os.path.join(folder, "wine.trace")
    with Glomper(paths, trace=("+msg", trace)) as glomper:
        # The timer is set before the first tick can draw.
        check(glomper.watch(2, 10), "no picture came up in 10 s")
    periods = game_timers(read_trace(trace))
    check(periods == [TICK_PERIOD_MS],
          f"the game timer was set to {periods} ms, not once to {TICK_PERIOD_MS} ms")


@case
def music_end(paths):
    """The title music is played with a request to be told when it ends; the end of a piece,
    posted to the window as the sequencer posts it, starts the piece again at the next tick. The
    sequencer's own notification comes to the main window: the piece stopped by a New Game tells
    that window that it was cut short. (Wine here has no synthesiser to play a piece to its end;
    a piece cut short is told to the same window as one played out.)"""
    folder = work_dir(paths, "music_end")
    trace = os.path.join(folder, "wine.trace")
    with Glomper(paths, trace=("+mci,+msg", trace)) as glomper:
        def plays():
            return [c for c in mci_commands(read_trace(trace)) if c[1] == "MCI_PLAY"]

        check(ticks_until(glomper, plays, 20), "the title music was not played within 20 ticks")
        first = plays()
        check(all(flags & MCI_NOTIFY for _, _, flags in first),
              f"the music is played without asking for a notification: {first}")
        device = first[-1][0]
        glomper.driver("post", MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, device)
        again = ticks_until(glomper, lambda: len(plays()) > len(first), 20)
        commands = mci_commands(read_trace(trace))
        check(again, f"the piece did not start again within 20 ticks of its end: {commands}")

        window = int(glomper.driver("handle"), 16)

        def aborted():
            return [int(hwnd, 16) for hwnd, wparam, _ in MCI_NOTIFY_TAKEN.findall(read_trace(trace))
                    if int(wparam, 16) == MCI_NOTIFY_ABORTED]

        glomper.command(CMD_NEW_GAME)
        told = ticks_until(glomper, aborted, 20)
        windows = aborted()
    check(told, "the title piece stopped by New Game told no window")
    check(all(hwnd == window for hwnd in windows),
          f"the sequencer told the windows {[hex(w) for w in windows]}, not the main window "
          f"{window:#x}")


# "THREAD:trace:winmm:MULTIMEDIA_PlaySound ...": a call of PlaySoundA, in the thread that made it;
# "THREAD:trace:winmm:proc_PlaySound SoundName=L"FILE"": the file played, in the thread that
# plays it: the caller's own for a synchronous sound, one of its own for an asynchronous one.
PLAY_CALL = re.compile(r"^(\w+):trace:winmm:MULTIMEDIA_PlaySound ", re.M)
# The file's name, whatever folder it is played from.
SOUND_PLAYED = re.compile(r'^(\w+):trace:winmm:proc_PlaySound SoundName=L"(?:[^"]*\\)?([^"\\]+)"',
                          re.M)
# The effects that hold the game until they have played: a new level's and the game's end.
SYNCHRONOUS = {"newlevel.wav", "gameover.wav"}
# What a game lost by running into the ghosts plays at the least.
LOST_GAME = {"pill.wav", "PlayDie.wav", "gameover.wav"}


@case
def effect_modes(paths):
    """A game played to its end: the game-over sound plays in the thread that asked for it,
    holding the game until it has played (a synchronous PlaySoundA); a pill's and a death's play
    beside the game in threads of their own."""
    from save_cases import lose_all_lives  # the way to a game's end, by real play

    folder = work_dir(paths, "effect_modes")
    trace = os.path.join(folder, "wine.trace")
    copy = program_copy(os.path.join(folder, "program"), paths)
    with Glomper(paths, exe=copy, trace=("+winmm", trace)) as glomper:
        atlas = glomper.atlas(os.path.join(folder, "atlas.ppm"))
        glomper.one_to_one()
        check(lose_all_lives(glomper, atlas, 60), "no game over within 60 s")
        text = read_trace(trace)
    callers = set(PLAY_CALL.findall(text))
    check(len(callers) == 1, f"PlaySoundA was called from the threads {sorted(callers)}, not one")
    played = {}
    for thread, name in SOUND_PLAYED.findall(text):
        played.setdefault(name, set()).add("synchronous" if thread in callers else "asynchronous")
    check(LOST_GAME <= played.keys(), f"a lost game played only {sorted(played)}")
    wrong = {name: modes for name, modes in played.items()
             if modes != {"synchronous" if name in SYNCHRONOUS else "asynchronous"}}
    check(not wrong, f"effects played the wrong way: {wrong} (synchronous: {sorted(SYNCHRONOUS)})")
