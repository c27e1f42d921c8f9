#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace glomper {

// One character of the text face: an aliased bitmap placed against the pen and the baseline.
struct Glyph {
    int32_t left = 0;    // from the pen to the bitmap's left column
    int32_t top = 0;     // from the baseline up to the bitmap's top row
    int32_t advance = 0; // how far the pen moves on
    int32_t width = 0;
    int32_t rows = 0;
    std::vector<uint8_t> ink; // width * rows bytes, row by row, non-zero where drawn
};

// The text face for every byte value, bytes taken as Latin-1.
struct GlyphSheet {
    int32_t ascent = 0; // from the text's top down to its baseline
    std::array<Glyph, 256> glyphs{};
};

// The largest bitmap side a sheet may hold.
constexpr int32_t GLYPH_SIZE_LIMIT = 64;

// The sheet's file, res/glyphs.bin:
//   the 8 bytes "GLYPHS1\n", then the ascent as a signed byte, then for each byte value 0 to
//   255: left, top and advance as signed bytes, width and rows as unsigned bytes, and the
//   bitmap, each row in (width + 7) / 8 bytes with the leftmost pixel in the highest bit.
// Returns false and says why in `error` for a sheet whose values do not fit the file.
bool EncodeGlyphSheet(const GlyphSheet& sheet, std::vector<uint8_t>& bytes, std::string& error);
// Returns false and says why in `error` for a damaged or truncated file.
bool ParseGlyphSheet(std::span<const uint8_t> bytes, GlyphSheet& sheet, std::string& error);

} // namespace glomper
