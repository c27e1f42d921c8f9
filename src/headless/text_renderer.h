#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "headless/frame_buffer.h"

namespace glomper {

// Draws text in one bold sans-serif face, aliased and white like the game's default font.
// Glyphs are rendered once and kept. Without a font library or a font file it draws nothing.
class TextRenderer {
  public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool CanDraw() const { return loaded; }
    void Draw(FrameBuffer& frame, int32_t x, int32_t y, std::string_view text, uint32_t rgb);

  private:
    struct Glyph {
        int32_t left = 0;
        int32_t top = 0;
        int32_t advance = 0;
        int32_t width = 0;
        int32_t rows = 0;
        std::vector<uint8_t> ink; // one byte a pixel, non-zero where the glyph is drawn
    };

    void LoadFont();
    const Glyph& GlyphOf(uint8_t code);

    bool loaded = false;
    int32_t ascent = 0;
    std::array<std::unique_ptr<Glyph>, 256> glyphs{};
    void* library = nullptr;
    void* face = nullptr;
};

} // namespace glomper
