// Writes the game's music and sound effects into a folder: make-media OUT_DIR.
#include "file_bytes.h"
#include "music.h"
#include "smf_writer.h"
#include "sound_effects.h"
#include "wave_file.h"

#include <cstdio>

// Encodes both scores and each sound effect in memory and writes them under fixed names into one
// folder, folding the result of each write into a single flag that decides the exit status.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-media OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool written = WriteFile(folder / "INTRO.MID", EncodeMidi(IntroMusic()));
    // The write stands left of && so it still runs after an earlier failure.
    written = WriteFile(folder / "CHASE.MID", EncodeMidi(ChaseMusic())) && written;
    for (const SoundEffect& effect : SoundEffects()) {
        written = WriteFile(folder / effect.fileName,
                            EncodeWave(Master(MixTones(effect.tones), effect.peak))) &&
                  written;
    }
    if (!written) {
        std::fprintf(stderr, "make-media: could not write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
