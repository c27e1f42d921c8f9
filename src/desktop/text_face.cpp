#include "desktop/text_face.h"

#include <algorithm>
#include <string>

#include "render/embedded_files.h"

namespace glomper::desktop {

TextFace::TextFace() {
    std::string error;
    // The sheet is checked when it is built in; a face that fails to read draws nothing.
    if (!ParseGlyphSheet(EmbeddedGlyphSheet(), sheet, error)) {
        sheet = {};
    }
    painter = TextPainter(sheet);
    for (const Glyph& glyph : sheet.glyphs) {
        height = std::max(height, sheet.ascent - glyph.top + glyph.rows);
    }
}

void TextFace::Draw(FrameBuffer& frame, int32_t x, int32_t y, std::string_view text,
                    uint32_t rgb) const {
    painter.Draw(frame, x, y, text, rgb);
}

int32_t TextFace::Width(std::string_view text) const {
    int32_t width = 0;
    for (const char character : text) {
        width += sheet.glyphs[static_cast<uint8_t>(character)].advance;
    }
    return width;
}

} // namespace glomper::desktop
