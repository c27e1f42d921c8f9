/*
 * Turns a glyph sheet into horizontal runs of ink once, then draws text by filling those runs. The
 * runs of all glyphs share one list, and each glyph keeps its first index and count there. A
 * default painter has no runs and zero advances, so it draws nothing and measures every text as 0.
 */
#include "render/text_painter.h"

#include <algorithm>

namespace glomper {

TextPainter::TextPainter(const GlyphSheet& sheet) : ascent(sheet.ascent) {
    for (size_t code = 0; code < sheet.glyphs.size(); ++code) {
        const Glyph& glyph = sheet.glyphs[code];
        GlyphRuns& target = glyphs[code];
        target.left = glyph.left;
        target.top = glyph.top;
        target.advance = glyph.advance;
        // An index rather than a pointer, because the list may move in memory as it grows.
        target.first = static_cast<uint32_t>(runs.size());
        for (int32_t row = 0; row < glyph.rows; ++row) {
            const uint8_t* ink = glyph.ink.data() + static_cast<size_t>(row * glyph.width);
            // The body moves the column on, past one blank or a whole run: ink 0 1 1 0 1 gives
            // runs at column 1, length 2, and column 4, length 1.
            for (int32_t column = 0; column < glyph.width;) {
                if (ink[column] == 0) {
                    ++column;
                    continue;
                }
                const int32_t start = column;
                while (column < glyph.width && ink[column] != 0) {
                    ++column;
                }
                runs.push_back({start, row, column - start});
            }
        }
        target.count = static_cast<uint32_t>(runs.size()) - target.first;
        // With an ascent of 12, a glyph with top 9 and 11 rows ends 14 below the text's top.
        height = std::max(height, ascent - glyph.top + glyph.rows);
    }
}

int32_t TextPainter::Width(std::string_view text) const {
    int32_t width = 0;
    for (const char c : text) {
        // Plain char may be signed, so without the cast bytes from 0x80 up could give a negative
        // index.
        width += glyphs[static_cast<uint8_t>(c)].advance;
    }
    return width;
}

void TextPainter::Draw(FrameBuffer& frame, int32_t x, int32_t y, std::string_view text,
                       uint32_t rgb) const {
    const uint32_t pixel = PixelOf(rgb);
    const int32_t baseline = y + ascent;
    int32_t penX = x;
    for (const char c : text) {
        const GlyphRuns& glyph = glyphs[static_cast<uint8_t>(c)];
        const int32_t originX = penX + glyph.left;
        const int32_t originY = baseline - glyph.top;
        for (uint32_t i = glyph.first; i < glyph.first + glyph.count; ++i) {
            const InkRun& run = runs[i];
            const int32_t row = originY + run.row;
            // A run starting at -2 with length 5 is cut to columns 0 up to 3, so three pixels are
            // drawn.
            const int32_t from = std::max(originX + run.column, 0);
            const int32_t to = std::min(originX + run.column + run.length, frame.width);
            if (row < 0 || row >= frame.height || from >= to) {
                continue;
            }
            uint32_t* line =
                frame.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(frame.width);
            std::fill(line + from, line + to, pixel);
        }
        // The pen moves on even when the glyph has no ink or was clipped away, in step with Width.
        penX += glyph.advance;
    }
}

} // namespace glomper
