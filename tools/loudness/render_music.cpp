// render-music FONT IN.MID OUT.wav: a piece as the desktop program plays it, from its beginning
// to its end, into a 16-bit stereo WAV file, for a build that cannot synthesise as it plays.
#include <cstdio>

#include "piece_render.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: render-music FONT IN.MID OUT.wav\n");
        return 2;
    }
    std::string problem;
    const std::optional<Sound> sound = RenderPiece(argv[1], argv[2], problem);
    if (!sound) {
        std::fprintf(stderr, "render-music: %s\n", problem.c_str());
        return 1;
    }
    if (!WriteWave(argv[3], *sound)) {
        std::fprintf(stderr, "render-music: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
