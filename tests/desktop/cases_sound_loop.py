"""The sound as a player hears it, recorded through SDL's disk driver while the program is
ticked in real time as its timer would tick it: a whole loop of the title music and the start of
a game, music and effects together. No run of clipped samples anywhere, the end of the title
music told when its file ends, and no hole where it starts again."""

import array
import os
import struct
import sys
import time

from harness import CMD_NEW_GAME, VK_RIGHT, Glomper, check
from steps import FRAME_BYTES, SAMPLE_RATE, case, fresh

from core_constants import TICK_PERIOD_MS  # noqa: E402 (tests/support/, on the path through harness)

TICK_SECONDS = TICK_PERIOD_MS / 1000

# The longest silence a player may hear while music plays, the loop point included.
LONGEST_HOLE_SECONDS = 0.25
# How much of a game is recorded, unless it ends sooner.
GAME_SECONDS = 12
SILENCE = 64
FULL_SCALE = 32767


def piece_seconds(path):
    """How long a MIDI file plays: its last event, the end-of-track, at its one tempo."""
    with open(path, "rb") as piece:
        data = piece.read()
    division = struct.unpack(">H", data[12:14])[0]
    micros, end, at = 500000, 0, 14
    while at + 8 <= len(data):
        length = struct.unpack(">I", data[at + 4:at + 8])[0]
        track, at = data[at + 8:at + 8 + length], at + 8 + length
        tick, i, status = 0, 0, 0
        while i < len(track):
            delta = 0
            while True:
                delta = delta << 7 | track[i] & 0x7F
                i += 1
                if track[i - 1] < 0x80:
                    break
            tick += delta
            if track[i] & 0x80:
                status, i = track[i], i + 1
            if status == 0xFF:
                kind, size = track[i], track[i + 1]  # every meta event here is shorter than 128
                if kind == 0x51:
                    micros = int.from_bytes(track[i + 2:i + 5], "big")
                i += 2 + size
            else:
                i += 1 if status & 0xF0 in (0xC0, 0xD0) else 2
        end = max(end, tick)
    return end * micros / division / 1e6


def recorded_bytes(glomper):
    return os.path.getsize(glomper.audio_file)


def tick_in_real_time(glomper, seconds):
    """Ticks once a tick period, as the program's timer does, until the recording has grown by
    `seconds` or the name entry opens. Returns where in the recording each end of a piece was
    told, and where the entry opened (None if it did not)."""
    wanted = recorded_bytes(glomper) + int(seconds * SAMPLE_RATE) * FRAME_BYTES
    ends = []
    next_tick = time.monotonic()
    seen = glomper.mark()
    while recorded_bytes(glomper) < wanted:
        glomper.send("tick 1")
        said = []
        while "ticked 1" not in said and "entry open" not in said:
            glomper.wait_for(r"ticked 1|entry open")
            said = glomper.said_since(seen)
        seen += len(said)
        ends += [recorded_bytes(glomper)] * said.count("music ended")
        if "entry open" in said:
            return ends, recorded_bytes(glomper)
        next_tick += TICK_SECONDS
        time.sleep(max(0.0, next_tick - time.monotonic()))
    return ends, None


def is_silent(values, frame):
    return abs(values[2 * frame]) < SILENCE and abs(values[2 * frame + 1]) < SILENCE


def first_sound(values, start=0):
    frame = start
    while frame < len(values) // 2 and is_silent(values, frame):
        frame += 1
    return frame


def longest_hole(values, start, end):
    """The longest silence between two sounds from frame `start` to frame `end`, in seconds, and
    the frame where it begins."""
    longest, at, last = 0, start, None
    for frame in range(start, end):
        if is_silent(values, frame):
            continue
        if last is not None and frame - last - 1 > longest:
            longest, at = frame - last - 1, last + 1
        last = frame
    return longest / SAMPLE_RATE, at


def clipped_runs(values):
    """Runs of two or more samples of one channel held at full scale."""
    runs = 0
    for channel in (0, 1):
        run = 0
        for value in values[channel::2]:
            run = run + 1 if abs(value) >= FULL_SCALE else 0
            runs += run == 2
    return runs


@case
def music_loop_and_mix(paths):
    """A whole title loop and a game's start, heard through the disk driver."""
    work = fresh(paths, "music_loop_and_mix")
    intro = piece_seconds(os.path.join(paths.media, "INTRO.MID"))
    glomper = Glomper(paths, work, ["--scale", "1"])
    try:
        ends, _ = tick_in_real_time(glomper, intro + 3)
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        glomper.press("Right", f"key {VK_RIGHT}")
        _, entry = tick_in_real_time(glomper, GAME_SECONDS)
    finally:
        glomper.stop()
    with open(glomper.audio_file, "rb") as recording:
        values = array.array("h", recording.read())
    if sys.byteorder == "big":
        values.byteswap()
    frames = len(values) // 2
    start = first_sound(values)
    check(start < frames, "the recording is silent")
    check(ends, "the title music was never told to end")
    told = ends[0] // FRAME_BYTES - start
    check(abs(told / SAMPLE_RATE - intro) <= 2 * TICK_SECONDS,
          f"the title music's end was told {told / SAMPLE_RATE:.2f} s after it began; the file "
          f"plays {intro:.2f} s")
    end = entry // FRAME_BYTES if entry is not None else frames
    hole, at = longest_hole(values, start, end)
    check(hole <= LONGEST_HOLE_SECONDS,
          f"{hole:.3f} s of silence from {(at - start) / SAMPLE_RATE:.2f} s into the music "
          f"(the loop at {told / SAMPLE_RATE:.2f} s)")
    runs = clipped_runs(values)
    check(runs == 0, f"{runs} runs of clipped samples in {frames / SAMPLE_RATE:.1f} s")
