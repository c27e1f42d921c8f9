"""Sound written to a file by SDL's disk audio driver: the effects, the music and its
end-of-piece notification, and playing silent without a sound font or an audio device."""

import glob
import os
import time

from harness import CMD_EXIT, CMD_NEW_GAME, VK_RIGHT, Glomper, check
from steps import (FRAME_BYTES, SAMPLE_RATE, case, fresh, installed_copy,
                   longest_silence_seconds, loudest, short_intro_copy, short_midi, wait_for_audio)


@case
def effects_without_sound_font(paths):
    """SDL_SOUNDFONTS naming nothing: one notice, silent attract screens, and the pill eaten on
    the first step of a game sounds at once. Without an audio device the game plays silent and
    says so once."""
    work = fresh(paths, "effects_without_sound_font")
    glomper = Glomper(paths, work, ["--scale", "1"],
                      {"SDL_SOUNDFONTS": os.path.join(work, "no-such.sf2")})
    try:
        glomper.tick(3)
        wait_for_audio(glomper, 0.5)
        before = len(glomper.audio())
        check(loudest(glomper.audio()) == 0, "the attract screens are not silent without music")
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        glomper.tick(1)
        wait_for_audio(glomper, 0.5)
        check(loudest(glomper.audio()) == 0, "a sound with no pill eaten")
        before = len(glomper.audio())
        glomper.press("Right", f"key {VK_RIGHT}")
        glomper.tick(1)
        wait_for_audio(glomper, 0.5)
        check(loudest(glomper.audio(), before) > 3000, "no pill sound after the first step")
        # All it says, beside the disk driver's own lines: no message of the synthesiser's as
        # the sound font is looked for.
        said = [line for line in glomper.stderr().splitlines() if not line.startswith("CRITICAL:")]
        check(len(said) == 1 and "SDL_SOUNDFONTS" in said[0] and "silent" in said[0],
              f"standard error: {said}")
    finally:
        glomper.stop()

    glomper = Glomper(paths, work, ["--scale", "1"], {"SDL_AUDIODRIVER": "no-such-driver"})
    try:
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        glomper.press("Right", f"key {VK_RIGHT}")
        glomper.tick(3)
        glomper.press("ctrl+q", f"command {CMD_EXIT}")
        check(glomper.wait_exit() == 0, "without an audio device: exit code not 0")
        notices = [line for line in glomper.stderr().splitlines() if line.startswith("glomper:")]
        check(len(notices) == 1 and "no audio device" in notices[0], f"notices: {notices}")
    finally:
        glomper.stop()


@case
def music(paths):
    """With the sound font the music is audible without long silences; a piece that ends comes
    back as the end-of-piece notification and starts again on the next tick. An empty
    SDL_SOUNDFONTS means the system's font; a relative one names a file from where the program
    was started."""
    work = fresh(paths, "music")
    glomper = Glomper(paths, work, ["--scale", "1"], {"SDL_SOUNDFONTS": ""})
    try:
        glomper.tick(1)
        start = len(glomper.audio())
        wait_for_audio(glomper, 3)
        check(loudest(glomper.audio(), start) > 1000, "the title music is not audible")
        silence = longest_silence_seconds(glomper.audio(), start + SAMPLE_RATE * FRAME_BYTES // 2)
        check(silence < 1, f"the title music is silent for {silence:.2f} s")
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        glomper.tick(1)
        start = len(glomper.audio())
        wait_for_audio(glomper, 3)
        silence = longest_silence_seconds(glomper.audio(), start + SAMPLE_RATE * FRAME_BYTES // 2)
        check(silence < 1, f"the chase music is silent for {silence:.2f} s")
        check(glomper.stderr().count("sound font") == 0, glomper.stderr())
    finally:
        glomper.stop()

    program = short_intro_copy(paths, os.path.join(work, "short"))
    fonts = sorted(glob.glob("/usr/share/sounds/sf2/*.sf2"))
    check(fonts, "no General MIDI sound font installed")
    os.symlink(fonts[0], os.path.join(work, "font.sf2"))
    glomper = Glomper(paths, work, ["--scale", "1"], {"SDL_SOUNDFONTS": "font.sf2"},
                      program=program, cwd=work)
    try:
        glomper.tick(1)
        glomper.wait_for("music ended", 10)
        glomper.tick(1)
        glomper.wait_for("music ended", 10)
        check(glomper.stderr().count("sound font") == 0, glomper.stderr())
    finally:
        glomper.stop()


@case
def music_too_large(paths):
    """A title piece past the size limit is told once and stays silent, and the window answers
    at once, with no stall while a synthesiser reads it."""
    work = fresh(paths, "music_too_large")
    program, media = installed_copy(paths, os.path.join(work, "big"))
    with open(os.path.join(media, "INTRO.MID"), "wb") as piece:
        piece.write(short_midi())
        piece.truncate(12 << 20)
    glomper = Glomper(paths, work, ["--scale", "1"], {"SDL_SOUNDFONTS": ""}, program=program)
    try:
        started = time.monotonic()
        glomper.tick(30)
        took = time.monotonic() - started
        check(took < 10, f"30 ticks took {took:.1f} s")
        told = [line for line in glomper.stderr().splitlines() if "INTRO.MID" in line]
        check(len(told) == 1 and "more than a piece of music may have" in told[0],
              f"the piece not told once: {glomper.stderr()}")
    finally:
        glomper.stop()
