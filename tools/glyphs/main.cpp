// make-glyphs: rasterises the game's text face into the glyph sheet the renderer builds in.
//   make-glyphs FONT.ttf OUTPUT     (res/glyphs.bin from the font tools/glyphs/CMakeLists.txt names)
#include <cstdio>
#include <string>
#include <vector>

#include "rasterise.h"
#include "render/glyph_sheet.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-glyphs FONT OUTPUT\n");
        return 2;
    }
    glomper::GlyphSheet sheet;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!glyphs::RasteriseSheet(argv[1], sheet, error) ||
        !glomper::EncodeGlyphSheet(sheet, bytes, error)) {
        std::fprintf(stderr, "make-glyphs: %s\n", error.c_str());
        return 1;
    }
    std::FILE* file = std::fopen(argv[2], "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "make-glyphs: cannot create %s\n", argv[2]);
        return 1;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "make-glyphs: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
