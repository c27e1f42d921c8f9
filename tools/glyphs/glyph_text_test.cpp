// The renderer's text, drawn from the built-in glyph sheet, must be pixel for pixel the font
// drawn directly, for every byte value, over any background and clipped at every edge.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "front/windows_1252.h"
#include "headless/headless_platform.h"
#include "rasterise.h"

namespace {

using namespace glomper;

// Each ink pixel of the font's own bitmaps, pen and baseline moved as the font says.
void DrawDirectly(FrameBuffer& frame, const GlyphSheet& font, int32_t x, int32_t y,
                  const std::string& text) {
    int32_t penX = x;
    for (const char c : text) {
        const Glyph& g = font.glyphs[static_cast<uint8_t>(c)];
        for (int32_t r = 0; r < g.rows; ++r) {
            for (int32_t col = 0; col < g.width; ++col) {
                if (g.ink[static_cast<size_t>(r * g.width + col)] != 0) {
                    SetPixelRgb(frame, penX + g.left + col, y + font.ascent - g.top + r, 0xFFFFFF);
                }
            }
        }
        penX += g.advance;
    }
}

std::string Codes(int first, int count) {
    std::string text;
    for (int code = first; code < first + count; ++code) {
        text.push_back(static_cast<char>(code));
    }
    return text;
}

TEST(GlyphText, EveryByteOverTilesAndAtEveryEdgeAsTheFontDrawsIt) {
    GlyphSheet font;
    std::string error;
    ASSERT_TRUE(glyphs::RasteriseSheet(GLYPH_FONT, font, error)) << error;

    HeadlessPlatform platform;
    platform.InitGraphics(400, 420);
    // A background of every tile: text leaves the pixels between its strokes alone.
    for (int32_t i = 0; i < 20 * 21; ++i) {
        platform.CopyTile(20 * (i % 10), 20 * (i / 10 % 8), 20 * (i % 20), 20 * (i / 20));
    }
    const FrameBuffer background = platform.BackBuffer();
    FrameBuffer expected = background;

    std::vector<std::tuple<int32_t, int32_t, std::string>> texts;
    for (int line = 0; line < 16; ++line) {
        texts.emplace_back(10 + 200 * (line / 8), 10 + 24 * (line % 8), Codes(16 * line, 16));
    }
    const std::vector<std::tuple<int32_t, int32_t, std::string>> clipped = {
        {-7, 250, "Wjy_gq|"},         {385, 260, "MW@\xC6"}, {150, -8, "gjpqy|\xC5"},
        {150, 412, "gjpqy|_\xC4"},    {-3, -3, "\xC5"},      {395, 415, "W"},
        {-100000, 300, "A"},          {100, 100000, "A"},    {200, 300, ""},
        {10, 400, "SCORE:4000000000"}};
    texts.insert(texts.end(), clipped.begin(), clipped.end());
    for (const auto& [x, y, text] : texts) {
        platform.WriteText(x, y, text);
        DrawDirectly(expected, font, x, y, text);
    }

    const FrameBuffer& drawn = platform.BackBuffer();
    ASSERT_EQ(drawn.pixels.size(), expected.pixels.size());
    int differing = 0;
    int ink = 0;
    for (int32_t y = 0; y < drawn.height; ++y) {
        for (int32_t x = 0; x < drawn.width; ++x) {
            const uint32_t got = PixelAt(drawn, x, y);
            const uint32_t want = PixelAt(expected, x, y);
            ink += got != PixelAt(background, x, y) ? 1 : 0;
            if (got != want && ++differing <= 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got
                              << " instead of " << want;
            }
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(ink, 5000) << "the texts drew something";
}

bool SameGlyph(const Glyph& a, const Glyph& b) {
    return a.left == b.left && a.top == b.top && a.advance == b.advance && a.width == b.width &&
           a.rows == b.rows && a.ink == b.ink;
}

// The bytes 0x80 to 0x9F are the names' characters of windows-1252 (a euro sign, an S with a
// caron ...), each drawn as itself; only the five bytes the code page leaves undefined are the
// font's missing character, as 0x81 is.
TEST(GlyphText, TheBytesAboveAsciiAreWindows1252Characters) {
    GlyphSheet font;
    std::string error;
    ASSERT_TRUE(glyphs::RasteriseSheet(GLYPH_FONT, font, error)) << error;
    const Glyph& undefined = font.glyphs[0x81];
    int drawn = 0;
    for (int code = 0x80; code <= 0x9F; ++code) {
        const bool defined = WINDOWS_1252[code] >= 0x100;
        if (defined) {
            ++drawn;
            EXPECT_FALSE(SameGlyph(font.glyphs[code], undefined)) << std::hex << code;
        }
    }
    EXPECT_EQ(drawn, 27);
    // A letter with a mark over it is drawn at the letter's width.
    EXPECT_EQ(font.glyphs[0x8A].advance, font.glyphs['S'].advance);
    EXPECT_EQ(font.glyphs[0x9F].advance, font.glyphs['Y'].advance);
}

} // namespace
