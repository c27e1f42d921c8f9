#pragma once

#include <cstdint>
#include <string_view>

#include "render/frame_buffer.h"
#include "render/glyph_sheet.h"
#include "render/text_painter.h"

namespace glomper::desktop {

// The game's own text face, from the built-in glyph sheet, for what the window draws over the
// game: text in any colour and its width.
class TextFace {
  public:
    TextFace();

    void Draw(FrameBuffer& frame, int32_t x, int32_t y, std::string_view text, uint32_t rgb) const;
    int32_t Width(std::string_view text) const;
    // From the top of a line of text to the bottom of its lowest glyph.
    int32_t Height() const { return height; }

  private:
    GlyphSheet sheet;
    TextPainter painter;
    int32_t height = 0;
};

} // namespace glomper::desktop
