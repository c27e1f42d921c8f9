#pragma once

#include <string>

#include "render/glyph_sheet.h"

namespace glyphs {

// The game's text face: bold sans-serif, 13 pixels, aliased.
constexpr int PIXEL_HEIGHT = 13;

// Rasterises the font file's glyphs for the byte values 0 to 255, each the character it is in
// windows-1252 (the names' character set), as aliased bitmaps with the font's own metrics. A byte the font has no character for gets the
// font's missing-character glyph. Returns false and says why in `error`.
bool RasteriseSheet(const std::string& fontPath, glomper::GlyphSheet& sheet, std::string& error);

} // namespace glyphs
