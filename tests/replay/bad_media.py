"""glomper-replay with a damaged or strange file as the game-over jingle: the run ends, and the
jingle holds the clock no longer than its file's bytes can play.

usage: bad_media.py GLOMPER_REPLAY RES_DIR [WINE_RUN]
"""

import os
import struct
import sys
import unittest

import replay

PROGRAM = None
RES_DIR = None
PREFIX = ()
KILL = "set ghosts.0.x 10\nset ghosts.0.y 14\nset ghosts.0.dir 0\n"
GAME_OVER = "command new\nset player.lives 1\n" + KILL + "tick\ndump\n"
JINGLE = "gameover.wav"
BYTE_RATE = 8000


def chunk(name, size, body=b""):
    return name + struct.pack("<I", size) + body


def wave(*chunks):
    body = b"WAVE" + chunk(b"fmt ", 16, struct.pack("<HHIIHH", 1, 1, BYTE_RATE, BYTE_RATE, 1, 8))
    body += b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


# Each as found: a chunk size that is a step back where long is 32 bits, a data chunk that
# claims 4 GiB, and a junk chunk claiming more than the file.
FILES = {
    "junk chunk of 0xFFFFFFF8": wave(chunk(b"junk", 0xFFFFFFF8, b"\0" * 4), chunk(b"data", 0)),
    "data claiming 4 GiB": wave(chunk(b"data", 0xFFFFFFFF, b"\x80" * 8)),
    "junk past the end": wave(chunk(b"junk", 0x7FFFFFF0), chunk(b"data", 8, b"\x80" * 8)),
}


def clock_after(setup):
    folder = replay.prepare(media_from=RES_DIR)
    os.remove(os.path.join(folder, JINGLE))
    setup(os.path.join(folder, JINGLE))
    result = replay.run(PROGRAM, GAME_OVER, folder=folder, command_prefix=PREFIX, timeout=60)
    assert result.returncode == 0, result.stderr
    return result.dumps[0]["clock"]


class BadJingle(unittest.TestCase):
    def test_each_file_ends_and_holds_no_longer_than_its_bytes_play(self):
        without = clock_after(lambda path: None)
        for name, data in FILES.items():
            with self.subTest(file=name):
                def write(path, data=data):
                    with open(path, "wb") as out:
                        out.write(data)
                held = clock_after(write) - without
                self.assertLessEqual(held, len(data) * 1000 // BYTE_RATE + 1)

    def test_the_hold_is_the_samples_played_and_a_few_seconds_at_most(self):
        without = clock_after(lambda path: None)

        def pcm(rate, byte_rate, frames):
            body = b"WAVE" + chunk(b"fmt ", 16, struct.pack("<HHIIHH", 1, 1, rate, byte_rate, 1, 8))
            body += chunk(b"data", frames, b"\x80" * frames)
            return b"RIFF" + struct.pack("<I", len(body)) + body

        def huge(path):
            # Sparse: a file past the limit, of a WAV's header and a data chunk that fills it.
            with open(path, "wb") as out:
                out.write(pcm(BYTE_RATE, BYTE_RATE, 0)[:-4] + struct.pack("<I", 0xFFFFFF00))
                out.truncate(3 << 30)

        def writing(data):
            def write(path):
                with open(path, "wb") as out:
                    out.write(data)
            return write

        # (what is under the name, the longest it may hold the game, the least)
        cases = {
            "a byte rate of 1": (writing(pcm(BYTE_RATE, 1, 4400)), 551, 549),
            "a valid file at 1 Hz": (writing(pcm(1, 1, 100)), 4000, 4000),
            "3 GiB of data": (huge, 0, 0),
        }
        for name, (make, most, least) in cases.items():
            with self.subTest(file=name):
                held = clock_after(make) - without
                self.assertLessEqual(held, most)
                self.assertGreaterEqual(held, least)

    def test_a_folder_or_a_pipe_under_the_name_holds_nothing(self):
        without = clock_after(lambda path: None)
        makers = {"folder": os.mkdir}
        if not PREFIX:
            makers["pipe"] = os.mkfifo
        for name, make in makers.items():
            with self.subTest(kind=name):
                self.assertEqual(clock_after(make), without)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    RES_DIR = os.path.abspath(sys.argv.pop(1))
    if len(sys.argv) > 1:
        PREFIX = (os.path.abspath(sys.argv.pop(1)),)
    unittest.main()
