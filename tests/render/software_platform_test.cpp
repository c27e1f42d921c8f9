/*
 * Checks software drawing into a headless platform's back buffer: byte order, tile copies, text,
 * fills and clipping. Tests on the fixture start from a 400 by 420 buffer painted in one
 * background colour, so a pixel wrongly drawn or wrongly left alone stands out. Results are read
 * back as raw bytes, as RGB values, or as a whole buffer compared with one built pixel by pixel.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "core/gfx/tiles.h"
#include "headless/headless_platform.h"

namespace glomper {
namespace {

constexpr uint32_t BACKGROUND = 0x123456;

// The four bytes of a pixel as they lie in memory.
std::array<uint8_t, 4> BytesAt(const FrameBuffer& frame, int32_t x, int32_t y) {
    std::array<uint8_t, 4> bytes{};
    // Copying the memory, rather than shifting the value, shows the real byte order whatever the
    // machine's endianness.
    std::memcpy(bytes.data(), &frame.pixels[static_cast<size_t>(y * frame.width + x)], 4);
    return bytes;
}

// InitGraphics comes first because it sizes the buffer that the background is painted into. SetUp
// is public here, so a test can call it again to start over.
struct Drawn : testing::Test {
    HeadlessPlatform platform;
    void SetUp() override {
        platform.InitGraphics(400, 420);
        for (int32_t y = 0; y < 420; ++y) {
            for (int32_t x = 0; x < 400; ++x) {
                platform.PutPixel(x, y, BACKGROUND);
            }
        }
    }
};

TEST_F(Drawn, PixelsAreRedGreenBlueOpaqueInMemory) {
    using Bytes = std::array<uint8_t, 4>;
    EXPECT_EQ(BytesAt(platform.BackBuffer(), 0, 0), (Bytes{0x12, 0x34, 0x56, 0xFF}));
    platform.PutPixel(7, 9, 0xFF8001);
    EXPECT_EQ(BytesAt(platform.BackBuffer(), 7, 9), (Bytes{0xFF, 0x80, 0x01, 0xFF}));
    EXPECT_EQ(PixelAt(platform.BackBuffer(), 7, 9), 0xFF8001u);
    platform.FillBlack(5, 5, 10, 10);
    EXPECT_EQ(BytesAt(platform.BackBuffer(), 5, 5), (Bytes{0, 0, 0, 0xFF}));
    // The fill covers 5 to 14 both ways, so 15,15 is the first pixel past its corner.
    EXPECT_EQ(BytesAt(platform.BackBuffer(), 15, 15), (Bytes{0x12, 0x34, 0x56, 0xFF}));
    // Tile 40 is the sheet's plain white filler; the atlas keeps its colours in the same order.
    const TileSource white = TileSourceOf(40);
    platform.CopyTile(white.x, white.y, 100, 100);
    EXPECT_EQ(BytesAt(platform.BackBuffer(), 110, 110), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    platform.WriteText(200, 200, "I");
    bool textIsWhite = false;
    for (int32_t y = 200; y < 215; ++y) {
        // One white pixel in column 201 is enough, so the glyph's exact shape does not matter.
        textIsWhite =
            textIsWhite || BytesAt(platform.BackBuffer(), 201, y) == Bytes{0xFF, 0xFF, 0xFF, 0xFF};
    }
    EXPECT_TRUE(textIsWhite);
}

TEST(SoftwareDrawing, WindowCreationGivesABlackBufferOfTheAskedSize) {
    HeadlessPlatform platform;
    // Drawn before InitGraphics, and inside the later 30 by 20 area, so the check for black also
    // proves that nothing of it carries over.
    platform.PutPixel(3, 3, 0xFFFFFF);
    platform.InitGraphics(30, 20);
    const FrameBuffer& frame = platform.BackBuffer();
    ASSERT_EQ(frame.width, 30);
    ASSERT_EQ(frame.height, 20);
    ASSERT_EQ(frame.pixels.size(), 600u);
    for (const uint32_t pixel : frame.pixels) {
        ASSERT_EQ(pixel, PixelOf(0));
    }
    EXPECT_EQ(platform.Atlas().width, TILE_SIZE * ATLAS_COLUMNS);
    EXPECT_EQ(platform.Atlas().height, TILE_SIZE * ATLAS_ROWS);
}

TEST_F(Drawn, TileCopiesAreClippedToTheBufferAndTheAtlas) {
    struct Case {
        int32_t srcX, srcY, x, y;
    };
    // A ghost tile (full of colour) at every edge and corner, half off the atlas, and wholly
    // outside.
    const TileSource ghost = TileSourceOf(24);
    const Case cases[] = {
        {ghost.x, ghost.y, 40, 60},   {ghost.x, ghost.y, -7, 100},  {ghost.x, ghost.y, 100, -13},
        {ghost.x, ghost.y, 390, 100}, {ghost.x, ghost.y, 100, 410}, {ghost.x, ghost.y, -5, -5},
        {ghost.x, ghost.y, 395, 415}, {ghost.x, ghost.y, -20, 0},   {ghost.x, ghost.y, 400, 0},
        {ghost.x, ghost.y, 0, 420},   {190, 150, 200, 200},         {-5, -9, 250, 250},
        {200, 0, 300, 300},           {0, 160, 320, 320},           {3, 7, 150, 150},
    };
    for (const Case& c : cases) {
        // Wipes the previous case's tile before the expected picture is copied from the buffer.
        SetUp();
        FrameBuffer expected = platform.BackBuffer();
        const FrameBuffer& atlas = platform.Atlas();
        for (int32_t dy = 0; dy < TILE_SIZE; ++dy) {
            for (int32_t dx = 0; dx < TILE_SIZE; ++dx) {
                // Both ends must exist for a pixel to change. From 190,150 in the 200 by 160
                // atlas, offsets of 10 and up fall outside, so only 10 by 10 pixels are copied and
                // the rest keep the background.
                if (Contains(expected, c.x + dx, c.y + dy) &&
                    Contains(atlas, c.srcX + dx, c.srcY + dy)) {
                    SetPixelRgb(expected, c.x + dx, c.y + dy,
                                PixelAt(atlas, c.srcX + dx, c.srcY + dy));
                }
            }
        }
        platform.CopyTile(c.srcX, c.srcY, c.x, c.y);
        EXPECT_EQ(platform.BackBuffer().pixels, expected.pixels)
            << "tile from " << c.srcX << "," << c.srcY << " to " << c.x << "," << c.y;
    }
}

TEST_F(Drawn, FillsAndPixelsOutsideTheBufferAreClipped) {
    platform.FillBlack(-10, -10, 15, 1000);
    platform.FillBlack(395, 415, 100, 100);
    // Wider than the buffer: whole rows, from the band's first row to its last.
    platform.FillBlack(-3, 100, 500, 4);
    platform.PutPixel(-1, 0, 0xFFFFFF);
    // Without a check on x, column 400 of row 0 would index pixel 0,1, which the loop below
    // expects to be black.
    platform.PutPixel(400, 0, 0xFFFFFF);
    platform.PutPixel(0, 420, 0xFFFFFF);
    for (int32_t y = 0; y < 420; ++y) {
        for (int32_t x = 0; x < 400; ++x) {
            // The first fill ends before column -10 + 15 = 5 and runs past the last row.
            const bool black = x < 5 || (x >= 395 && y >= 415) || (y >= 100 && y < 104);
            ASSERT_EQ(PixelAt(platform.BackBuffer(), x, y), black ? 0u : BACKGROUND)
                << x << "," << y;
        }
    }
}

} // namespace
} // namespace glomper
