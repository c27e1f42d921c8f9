"""Sound written to a file by SDL's disk audio driver: the effects, the music and its
end-of-piece notification, playing silent without a sound font or an audio device, and hostile
media files."""

import glob
import os
import struct
import time

from harness import CMD_EXIT, CMD_NEW_GAME, VK_RIGHT, Glomper, check
from steps import (FRAME_BYTES, SAMPLE_RATE, case, fresh, high_score_file, installed_copy,
                   longest_silence_seconds, loudest, play_to_game_over, short_intro_copy,
                   short_midi, shows_notice, wait_for_audio)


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


def lay(data, size=None):
    """Writes `data` at a path, made `size` bytes long (a sparse file) when given."""
    def write(path):
        with open(path, "wb") as out:
            out.write(data)
            if size is not None:
                out.truncate(size)
    return write


def link_to(target):
    return lambda path: os.symlink(target, path)


def truncated(paths, name, length):
    with open(os.path.join(paths.media, name), "rb") as whole:
        return lay(whole.read()[:length])


def no_notes_midi():
    """A standard MIDI file whose one track ends at once."""
    track = b"\x00\xff\x2f\x00"
    return (b"MThd" + struct.pack(">IHHH", 6, 0, 1, 96) +
            b"MTrk" + struct.pack(">I", len(track)) + track)


def wave_header():
    """The start of a WAV file as the effects are: 16-bit mono at 22,050 Hz."""
    fmt = struct.pack("<HHIIHH", 1, 1, 22050, 44100, 2, 16)
    return (b"RIFF" + struct.pack("<I", 36) + b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt +
            b"data" + struct.pack("<I", 0))


def hostile_media(paths):
    """Each case: a name, the media file laid, how it is laid, what standard error says of it,
    and when the game first wants it (the title screen, the pill of a game's first step, or the
    game's end)."""
    return [
        ("music_too_large", "INTRO.MID", lay(short_midi(), 12 << 20),
         "more than a piece of music may have", "title"),
        ("music_truncated", "INTRO.MID", truncated(paths, "INTRO.MID", 30), "plays no note",
         "title"),
        ("music_without_notes", "INTRO.MID", lay(no_notes_midi()), "plays no note", "title"),
        ("effect_too_large", "pill.wav", lay(wave_header(), 17 << 20),
         "more than an effect may have", "first step"),
        ("effect_a_device", "pill.wav", link_to("/dev/zero"), "pill.wav: not a WAV file",
         "first step"),
        ("effect_a_midi_file", "gameover.wav", lay(short_midi(30)),
         "gameover.wav: not a WAV file", "game over"),
    ]


@case
def hostile_media_files(paths):
    """A media file too large, truncated, with nothing to play, or no WAV at all, is told once on
    standard error and over the game, and stays silent; the window answers at once, with no
    stall while a synthesiser reads a piece, and the game never waits for an effect."""
    for name, file, laid, told, wanted in hostile_media(paths):
        work = fresh(paths, "hostile_" + name)
        program, media = installed_copy(paths, os.path.join(work, "copy"))
        os.remove(os.path.join(media, file))
        laid(os.path.join(media, file))
        # A table whose last row any game beats, so that the game's end opens the entry.
        os.makedirs(os.path.join(work, "xdg", "glomper"))
        with open(os.path.join(work, "xdg", "glomper", "HIGHSCORE.DAT"), "wb") as table:
            table.write(high_score_file([(f"Old {i}", 9 - i) for i in range(10)]))
        glomper = Glomper(paths, work, ["--scale", "1"], {"SDL_SOUNDFONTS": ""}, program=program)
        try:
            started = time.monotonic()
            if wanted == "title":
                glomper.tick(30)
            elif wanted == "first step":
                glomper.press("F2", f"command {CMD_NEW_GAME}")
                glomper.press("Right", f"key {VK_RIGHT}")
                glomper.tick(1)
            else:
                play_to_game_over(glomper)
            took = time.monotonic() - started
            check(took < 20, f"{name}: the game took {took:.1f} s to where it wants {file}")
            check(shows_notice(glomper), f"{name}: nothing shown over the game")
            if wanted != "game over":  # then the name entry holds the ticks
                glomper.tick(30)  # the piece started again, the effect played again
            said = [line for line in glomper.stderr().splitlines() if file in line]
            check(len(said) == 1 and told in said[0],
                  f"{name}: {told!r} not told once: {glomper.stderr()}")
        finally:
            glomper.stop()
