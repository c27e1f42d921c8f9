/*
 * Checks the glyph sheet's byte format and the painter that draws from such a sheet. One small
 * hand-made sheet serves both: it is encoded, parsed back and damaged in the format tests, then
 * handed to a TextPainter whose output is compared as rows of dots and hashes. The embedded sheet
 * is parsed at the end to see that its bytes from 1 up move the pen.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "render/embedded_files.h"
#include "render/glyph_sheet.h"
#include "render/text_painter.h"

namespace glomper {
namespace {

// The row count follows from the ink, so `ink` must hold whole rows: 18 characters at width 9 give
// 2 rows. `width` must not be 0 even for a glyph without ink, which is why byte 200 has width 1
// and gets 0 rows.
Glyph MakeGlyph(int32_t left, int32_t top, int32_t advance, int32_t width, const std::string& ink) {
    Glyph g{left, top, advance, width, static_cast<int32_t>(ink.size()) / width, {}};
    for (const char c : ink) {
        g.ink.push_back(c == '#' ? 1 : 0);
    }
    return g;
}

// A face of three glyphs: 'a' with gaps in its rows, 'b' wider than a byte, reaching left of
// the pen and hanging from the baseline, and byte 200 with no ink but an advance.
GlyphSheet SmallSheet() {
    GlyphSheet sheet;
    sheet.ascent = 3;
    sheet.glyphs['a'] = MakeGlyph(0, 3, 4, 3,
                                  "#.#"
                                  ".#."
                                  "##.");
    sheet.glyphs['b'] = MakeGlyph(-1, 0, 10, 9,
                                  "#.......#"
                                  ".#######.");
    sheet.glyphs[200] = MakeGlyph(0, 0, 2, 1, "");
    return sheet;
}

// Any colour other than black becomes '#', so the result shows where ink landed but not its exact
// colour.
std::vector<std::string> Picture(const FrameBuffer& frame) {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < frame.height; ++y) {
        std::string row;
        for (int32_t x = 0; x < frame.width; ++x) {
            row += PixelAt(frame, x, y) == 0 ? '.' : '#';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(GlyphSheet, EncodesAndParsesBackEveryField) {
    const GlyphSheet sheet = SmallSheet();
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(EncodeGlyphSheet(sheet, bytes, error)) << error;
    GlyphSheet parsed;
    ASSERT_TRUE(ParseGlyphSheet(bytes, parsed, error)) << error;
    EXPECT_EQ(parsed.ascent, 3);
    // All 256 codes are compared, so glyphs that SmallSheet leaves at their defaults must survive
    // the round trip too.
    for (size_t code = 0; code < 256; ++code) {
        const Glyph& a = sheet.glyphs[code];
        const Glyph& b = parsed.glyphs[code];
        EXPECT_EQ(std::tie(a.left, a.top, a.advance, a.width, a.rows, a.ink),
                  std::tie(b.left, b.top, b.advance, b.width, b.rows, b.ink))
            << "glyph " << code;
    }
}

TEST(GlyphSheet, DamagedSheetsAreRefusedWithAReason) {
    std::vector<uint8_t> good;
    std::string error;
    ASSERT_TRUE(EncodeGlyphSheet(SmallSheet(), good, error)) << error;
    std::vector<std::vector<uint8_t>> damaged;
    // Every proper prefix is tried, from no bytes to one byte short. Case i in a failure message
    // is therefore the prefix of i bytes, and the last three cases are the trailing byte, the
    // magic and the width.
    for (size_t length = 0; length < good.size(); ++length) {
        damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    }
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    damaged.push_back(trailing);
    std::vector<uint8_t> magic = good;
    magic[0] = 'X';
    damaged.push_back(magic);
    std::vector<uint8_t> huge = good;
    huge[8 + 1 + 3] = 200; // glyph 0's width
    damaged.push_back(huge);
    for (size_t i = 0; i < damaged.size(); ++i) {
        GlyphSheet sheet;
        // The string is shared by all cases, so without this an earlier reason would satisfy the
        // check below.
        error.clear();
        EXPECT_FALSE(ParseGlyphSheet(damaged[i], sheet, error)) << "case " << i;
        EXPECT_FALSE(error.empty()) << "case " << i;
    }
}

TEST(GlyphSheet, ValuesTheFileCannotHoldAreRefused) {
    // The unary plus turns each lambda into a plain function pointer, giving the list one element
    // type. 200 and 128 lie above a signed byte's 127 and -129 below its -128; the last change
    // leaves 8 ink cells for a 3 by 3 glyph.
    for (const auto& change :
         {+[](GlyphSheet& s) { s.ascent = 200; }, +[](GlyphSheet& s) { s.glyphs[5].left = -129; },
          +[](GlyphSheet& s) { s.glyphs[5].advance = 128; },
          +[](GlyphSheet& s) { s.glyphs['a'].width = 65; },
          +[](GlyphSheet& s) { s.glyphs['a'].ink.pop_back(); }}) {
        GlyphSheet sheet = SmallSheet();
        change(sheet);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(EncodeGlyphSheet(sheet, bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(TextPainter, PlacesGlyphsFromTheTopLeftAlongThePenAndClips) {
    const TextPainter painter(SmallSheet());
    FrameBuffer frame = MakeFrameBuffer(16, 6);
    // The literal is split because a hex escape takes in every hex digit that follows, so "\xC8ab"
    // would be read as one escape. 0xC8 is byte 200.
    painter.Draw(frame, 2, 1,
                 "a\xC8"
                 "ab",
                 0xFFFFFF);
    // The baseline is row 1 + 3. 'a' at pen 2, byte 200 moves the pen by 2 only, 'a' at 8,
    // 'b' one column left of pen 12, cut by the right edge.
    const std::vector<std::string> want = {
        "................", //
        "..#.#...#.#.....", //
        "...#.....#......", //
        "..##....##......", //
        "...........#....", //
        "............####", //
    };
    EXPECT_EQ(Picture(frame), want);

    FrameBuffer topLeft = MakeFrameBuffer(4, 3);
    // The baseline falls on row -1 + 3 = 2, so the glyph's first row and first column lie outside
    // the picture and only its middle column shows.
    painter.Draw(topLeft, -1, -1, "a", 0xFFFFFF);
    EXPECT_EQ(Picture(topLeft), (std::vector<std::string>{"#...", "#...", "...."}));
    // Only the fifth glyph of a string starting far to the left reaches the picture.
    FrameBuffer farLeft = MakeFrameBuffer(4, 2);
    // Four advances of 10 bring the pen from -46 to -6, and the fifth 'b' covers columns -7 to 1.
    // The painter must keep advancing over glyphs that are wholly outside. The baseline is row -3
    // + 3 = 0.
    painter.Draw(farLeft, -46, -3, "bbbbb", 0xFFFFFF);
    EXPECT_EQ(Picture(farLeft), (std::vector<std::string>{".#..", "#..."}));
}

TEST(TextPainter, TheBuiltInSheetHoldsEveryByte) {
    GlyphSheet sheet;
    std::string error;
    ASSERT_TRUE(ParseGlyphSheet(EmbeddedGlyphSheet(), sheet, error)) << error;
    EXPECT_GT(sheet.ascent, 8);
    for (size_t code = 1; code < 256; ++code) {
        EXPECT_GT(sheet.glyphs[code].advance, 0) << "byte " << code;
    }
}

} // namespace
} // namespace glomper
