"""Replay files written byte by byte as src/core/replay/replay_format.md describes them, so that a
test can make the bad ones a real file could be."""

import zlib

TICK, IDLE_TICKS, RESUME, KEY, PAUSE, ACTIVATE, RESIZE, MUSIC_END, NAME_CALL = (
    0x81, 0x8a, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88)
LONG_CLOCK, TEXT = 0x80, 0x89


def number(value):
    out = bytearray()
    while value >= 0x80:
        out.append((value & 0x7f) | 0x80)
        value >>= 7
    out.append(value)
    return bytes(out)


def text(value):
    data = value.encode("latin-1") if isinstance(value, str) else value
    return number(len(data)) + data


def with_check(body):
    return body + zlib.crc32(body).to_bytes(4, "little")


def replay(calls, score=0, maze=0, ticks=None, name="", version=1, entry_name="",
           table=(("", 0),) * 10, width=400, height=420, random_state=1):
    """A whole file: `calls` is the calls' section as bytes; ticks are counted from it unless
    given."""
    if ticks is None:
        ticks = calls.count(bytes([TICK]))
    start = (number(random_state) + number(width) + number(height) + number(0) + number(0) +
             number(0) + number(0) * 3 + text(entry_name) +
             b"".join(text(n) + number(s) for n, s in table))
    outcome = number(score) + number(maze) + number(ticks) + text(name)
    return with_check(b"GLRP" + number(version) + start + outcome + calls)


def replace_check(data):
    """The same file with its check made right again after a change."""
    return with_check(bytes(data[:-4]))
