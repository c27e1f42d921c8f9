#pragma once

#include <cstdint>
#include <string_view>

#include "core/platform.h"
#include "render/frame_buffer.h"
#include "render/text_painter.h"

namespace glomper {

// The game's drawing done in memory, shared by every front end without GDI: a back buffer of
// 32-bit pixels (bytes red, green, blue, alpha), tiles from the built-in atlas and text from
// the built-in glyph sheet, white and aliased like the default font. Front ends derive from it
// and add time, sound, presentation and dialogs.
class SoftwarePlatform : public Platform {
  public:
    SoftwarePlatform();

    void InitGraphics(int32_t width, int32_t height) override;
    void CopyTile(int32_t srcX, int32_t srcY, int32_t x, int32_t y) override;
    void FillBlack(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void PutPixel(int32_t x, int32_t y, uint32_t rgb) override;
    // Text is always white on a transparent background here: there is no style to reset.
    void ResetTextStyle() override {}
    void WriteText(int32_t x, int32_t y, std::string_view text) override;

    const FrameBuffer& BackBuffer() const { return backBuffer; }
    const FrameBuffer& Atlas() const { return atlas; }
    // The game's text face, for what a front end draws over the game.
    const TextPainter& Text() const { return textPainter; }

  private:
    FrameBuffer backBuffer;
    FrameBuffer atlas;
    TextPainter textPainter;
};

} // namespace glomper
