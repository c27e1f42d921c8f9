#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "render/frame_buffer.h"
#include "render/glyph_sheet.h"

namespace glomper {

// Draws text from a glyph sheet. Each glyph is kept as the horizontal runs of its ink, so a
// string costs a few fills a row; nothing is rasterised while drawing.
class TextPainter {
  public:
    TextPainter() = default; // draws nothing
    explicit TextPainter(const GlyphSheet& sheet);

    // Draws `text` in one colour with its top-left at (x, y), clipped to the frame.
    void Draw(FrameBuffer& frame, int32_t x, int32_t y, std::string_view text, uint32_t rgb) const;
    // How far the pen moves over `text`.
    int32_t Width(std::string_view text) const;
    // From the top of a line of text to the bottom of its lowest glyph.
    int32_t Height() const { return height; }

  private:
    struct InkRun {
        int32_t column; // from the glyph's left column
        int32_t row;    // from the glyph's top row
        int32_t length;
    };
    struct GlyphRuns {
        int32_t left = 0;
        int32_t top = 0;
        int32_t advance = 0;
        uint32_t first = 0; // in `runs`
        uint32_t count = 0;
    };

    int32_t ascent = 0;
    int32_t height = 0;
    std::array<GlyphRuns, 256> glyphs{};
    std::vector<InkRun> runs;
};

} // namespace glomper
