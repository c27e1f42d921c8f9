// effect-lengths OUTPUT FILE.wav...: writes, as a module for the page, how long each effect plays
// in milliseconds, read by the game's own WAV reader. The page ships the effects compressed, so
// the game's synchronous effects take their length from here rather than from the files.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "wave/wave_length.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: effect-lengths OUTPUT FILE.wav...\n");
        return 2;
    }
    std::ofstream output(argv[1]);
    output << "// Made at build time from the effects' WAV files: do not edit.\n"
              "export const EFFECT_LENGTHS = {\n";
    for (int i = 2; i < argc; ++i) {
        const std::string name = std::filesystem::path(argv[i]).filename().string();
        output << "  \"" << name << "\": " << glomper::WaveLengthMs(argv[i]) << ",\n";
    }
    output << "};\n";
    return output ? 0 : 1;
}
