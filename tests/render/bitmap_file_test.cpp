#include <gtest/gtest.h>

#include <vector>

#include "render/bitmap_file.h"
#include "render/embedded_files.h"

namespace glomper {
namespace {

// An 8-bit bitmap file of `width` by `height` with `palette` and `data` as its pixels; the
// header counts `countedColours` palette entries (0 means all 256).
std::vector<uint8_t> BitmapFile(uint32_t compression, uint32_t width, uint32_t height,
                                const std::vector<uint32_t>& palette, uint32_t countedColours,
                                const std::vector<uint8_t>& data) {
    const size_t header = 14 + 40 + 4 * palette.size();
    std::vector<uint8_t> bytes(header + data.size());
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
        }
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(10, static_cast<uint32_t>(header));
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    bytes[26] = 1;
    bytes[28] = 8;
    put32(30, compression);
    put32(46, countedColours);
    for (size_t i = 0; i < palette.size(); ++i) {
        put32(54 + 4 * i, palette[i]);
    }
    std::copy(data.begin(), data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(header));
    return bytes;
}

// A 2 by 2 bitmap with the palette black, then blue 0x40, green 0x80, red 0xFF.
std::vector<uint8_t> Bitmap(uint32_t compression, const std::vector<uint8_t>& data) {
    return BitmapFile(compression, 2, 2, {0x000000, 0xFF8040}, 2, data);
}

TEST(DecodeBitmap, RunLengthAndPlainPixelsBottomUp) {
    // Bottom row: a run of two of colour 1; top row: a run of one 0, then one 1.
    const std::vector<uint8_t> rle = {2, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0, 1};
    // Uncompressed rows are padded to four bytes, so the last two zeros of each row are not
    // pixels.
    const std::vector<uint8_t> plain = {1, 1, 0, 0, 0, 1, 0, 0};
    for (const auto& [compression, data] : {std::pair{1u, rle}, std::pair{0u, plain}}) {
        FrameBuffer picture;
        std::string error;
        ASSERT_TRUE(DecodeBitmap(Bitmap(compression, data), picture, error)) << error;
        EXPECT_EQ(PixelAt(picture, 0, 1), 0xFF8040u);
        EXPECT_EQ(PixelAt(picture, 1, 1), 0xFF8040u);
        EXPECT_EQ(PixelAt(picture, 0, 0), 0u);
        EXPECT_EQ(PixelAt(picture, 1, 0), 0xFF8040u);
    }
}

// Palette entry i of the bitmaps below: a colour of its own for every index.
uint32_t ColourOf(uint32_t index) {
    return index << 16 | (255 - index) << 8 | (index ^ 0x5A);
}

// A 4 by 3 run-length bitmap whose header leaves the colour count at 0, which means all 256.
std::vector<uint8_t> FullPaletteBitmap(const std::vector<uint8_t>& data) {
    std::vector<uint32_t> palette(256);
    for (uint32_t i = 0; i < 256; ++i) {
        palette[i] = ColourOf(i);
    }
    return BitmapFile(1, 4, 3, palette, 0, data);
}

TEST(DecodeBitmap, RunLengthEscapesPlaceThePixels) {
    // Bottom row: an absolute run of three (padded to an even length), then a run of one; end
    // of line; the middle row: one pixel, then a move of two right and one up; the top row: one
    // pixel; end of bitmap. Skipped pixels stay black.
    const std::vector<uint8_t> data = {0, 3,  7, 8, 9, 0, 1, 10, 0, 0,
                                       1, 11, 0, 2, 2, 1, 1, 12, 0, 1};
    FrameBuffer picture;
    std::string error;
    ASSERT_TRUE(DecodeBitmap(FullPaletteBitmap(data), picture, error)) << error;
    const std::vector<std::vector<uint32_t>> want = {
        {0, 0, 0, ColourOf(12)},
        {ColourOf(11), 0, 0, 0},
        {ColourOf(7), ColourOf(8), ColourOf(9), ColourOf(10)},
    };
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            EXPECT_EQ(PixelAt(picture, x, y), want[y][x]) << x << "," << y;
        }
    }
}

TEST(DecodeBitmap, DamagedFilesAreRefusedWithAReason) {
    const std::vector<uint8_t> good = Bitmap(1, {2, 1, 0, 0, 2, 1, 0, 1});
    std::vector<uint8_t> wrongMagic = good;
    wrongMagic[0] = 'X';
    std::vector<uint8_t> fourBits = good;
    fourBits[28] = 4;
    std::vector<uint8_t> huge = good;
    // Byte 21 is the highest byte of the width at 18, which becomes 0x7F000002, far more than the
    // data holds.
    huge[21] = 0x7f;
    const std::vector<std::vector<uint8_t>> damaged = {
        {},
        std::vector<uint8_t>(good.begin(), good.begin() + 30),
        std::vector<uint8_t>(good.begin(), good.end() - 2), // no end-of-bitmap mark
        Bitmap(1, {0, 5, 1, 1}),                            // absolute run past the end
        Bitmap(3, {}),
        wrongMagic,
        fourBits,
        huge,
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        FrameBuffer picture;
        std::string error;
        EXPECT_FALSE(DecodeBitmap(damaged[i], picture, error)) << "case " << i;
        EXPECT_FALSE(error.empty()) << "case " << i;
    }
}

TEST(DecodeBitmap, TheShippedAtlasIsTheSheetOfEightyTiles) {
    FrameBuffer atlas;
    std::string error;
    ASSERT_TRUE(DecodeBitmap(EmbeddedAtlas(), atlas, error)) << error;
    // Ten columns by eight rows of 20-pixel tiles. Tiles count from 1, so tile 40 is in column 9,
    // row 3, at (180, 60).
    EXPECT_EQ(atlas.width, 200);
    EXPECT_EQ(atlas.height, 160);
    // Tile 40 is a plain white filler, tile 1 plain black.
    EXPECT_EQ(PixelAt(atlas, 180 + 10, 60 + 10), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(atlas, 10, 10), 0u);
}

} // namespace
} // namespace glomper
