// glomper-loudness FILE...: how each sound measures as a player hears it, one table row each.
// A MIDI piece is played by the desktop program's synthesiser up to the end it reports; a WAV
// or Ogg file is read as it is; a .raw file is a recording of the desktop program through SDL's
// disk audio driver. The silence at the loop is what a piece leaves between its last sound and
// its first when it starts again; the longest hole is the longest silence between two sounds.
#include <cstdio>
#include <string>

#include "desktop/audio_format.h"
#include "measure.h"
#include "piece_render.h"

namespace {

enum Kind { KIND_PIECE, KIND_EFFECT, KIND_RENDERED_PIECE, KIND_RECORDING };

Kind KindOf(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (extension == ".mid") {
        return KIND_PIECE;
    }
    if (extension == ".ogg") {
        return KIND_RENDERED_PIECE;
    }
    return extension == ".raw" ? KIND_RECORDING : KIND_EFFECT;
}

std::optional<Sound> Load(const std::filesystem::path& path, Kind kind, std::string& problem) {
    switch (kind) {
    case KIND_PIECE: {
        const std::optional<std::string> font = ProgramSoundFont();
        if (!font) {
            problem =
                "no General MIDI sound font (install fluid-soundfont-gm or set SDL_SOUNDFONTS)";
            return std::nullopt;
        }
        return RenderPiece(*font, path.string(), problem);
    }
    case KIND_RENDERED_PIECE:
        return ReadOgg(path, problem);
    case KIND_RECORDING:
        return ReadRaw(path, glomper::desktop::AUDIO_SAMPLE_RATE, glomper::desktop::AUDIO_CHANNELS,
                       problem);
    case KIND_EFFECT:
        break;
    }
    return ReadWave(path, problem);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: glomper-loudness FILE...\n");
        return 2;
    }
    std::printf("| sound | seconds | true peak (dBTP) | integrated (LUFS) | range (LU) | loudest "
                "400 ms (LUFS) | silence at the loop (s) | longest hole (s) | clipped runs |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        const Kind kind = KindOf(path);
        std::string problem;
        const std::optional<Sound> sound = Load(path, kind, problem);
        if (!sound) {
            std::fprintf(stderr, "glomper-loudness: %s\n", problem.c_str());
            failed = 1;
            continue;
        }
        const Measures m = Measure(*sound);
        const bool loops = kind == KIND_PIECE || kind == KIND_RENDERED_PIECE;
        char loop[32] = "-";
        if (loops) {
            std::snprintf(loop, sizeof loop, "%.3f",
                          m.trailingSilenceSeconds + m.leadingSilenceSeconds);
        }
        std::printf("| %s | %.2f | %.1f | %.1f | %.1f | %.1f | %s | %.3f | %d |\n",
                    path.filename().string().c_str(),
                    static_cast<double>(sound->Frames()) / sound->rate, m.truePeakDb,
                    m.integratedLufs, m.rangeLu, m.loudestMomentaryLufs, loop,
                    m.longestSilenceSeconds, m.clippedRuns);
    }
    return failed;
}
