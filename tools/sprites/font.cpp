/*
 * Draws text from two fixed-size bitmap fonts whose glyphs are pictures written as strings, with #
 * for ink. Measuring and drawing both step through the text with Advance, so a centred caption is
 * placed by exactly the width it takes up. Characters without a glyph, the space among them, leave
 * a blank and are not an error.
 */
#include "font.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// Only these characters can be drawn in the small font; others come out blank. The adjacent
// literals join into one string that is read row by row, so every row must be five characters
// long.
constexpr std::array SMALL_GLYPHS = {
    Glyph{'0', ".###."
               "#...#"
               "#..##"
               "#.#.#"
               "##..#"
               "#...#"
               ".###."},
    Glyph{'2', ".###."
               "#...#"
               "....#"
               "..##."
               ".#..."
               "#...."
               "#####"},
    Glyph{'4', "...#."
               "..##."
               ".#.#."
               "#..#."
               "#####"
               "...#."
               "...#."},
    Glyph{'6', "..##."
               ".#..."
               "#...."
               "####."
               "#...#"
               "#...#"
               ".###."},
    Glyph{'O', ".###."
               "#...#"
               "#...#"
               "#...#"
               "#...#"
               "#...#"
               ".###."},
    Glyph{'P', "####."
               "#...#"
               "#...#"
               "####."
               "#...."
               "#...."
               "#...."},
};

// Rows here are seven characters and glyphs ten rows. To use a new letter in a caption, add its
// glyph here; order does not matter, because the lookup compares letters one by one.
constexpr std::array BANNER_GLYPHS = {
    Glyph{'A', "..###.."
               ".##.##."
               "##...##"
               "##...##"
               "##...##"
               "#######"
               "#######"
               "##...##"
               "##...##"
               "##...##"},
    Glyph{'D', "#####.."
               "######."
               "##..###"
               "##...##"
               "##...##"
               "##...##"
               "##...##"
               "##..###"
               "######."
               "#####.."},
    Glyph{'E', "#######"
               "#######"
               "##....."
               "##....."
               "######."
               "######."
               "##....."
               "##....."
               "#######"
               "#######"},
    Glyph{'G', ".#####."
               "#######"
               "##...##"
               "##....."
               "##....."
               "##.####"
               "##.####"
               "##...##"
               "#######"
               ".#####."},
    Glyph{'M', "##...##"
               "###.###"
               "#######"
               "##.#.##"
               "##.#.##"
               "##...##"
               "##...##"
               "##...##"
               "##...##"
               "##...##"},
    Glyph{'O', ".#####."
               "#######"
               "##...##"
               "##...##"
               "##...##"
               "##...##"
               "##...##"
               "##...##"
               "#######"
               ".#####."},
    Glyph{'P', "######."
               "#######"
               "##...##"
               "##...##"
               "#######"
               "######."
               "##....."
               "##....."
               "##....."
               "##....."},
    Glyph{'R', "######."
               "#######"
               "##...##"
               "##...##"
               "#######"
               "######."
               "##.###."
               "##..###"
               "##...##"
               "##...##"},
    Glyph{'S', ".######"
               "#######"
               "##....."
               "##....."
               "######."
               ".######"
               ".....##"
               ".....##"
               "#######"
               "######."},
    Glyph{'U', "##...##"
               "##...##"
               "##...##"
               "##...##"
               "##...##"
               "##...##"
               "##...##"
               "##...##"
               "#######"
               ".#####."},
    Glyph{'V', "##...##"
               "##...##"
               "##...##"
               "##...##"
               "##...##"
               "##...##"
               ".##.##."
               ".##.##."
               "..###.."
               "...#..."},
};

// Compares the total length only, so a short row made up for by a long one passes and shows as a
// skewed letter.
template <std::size_t count>
constexpr bool PicturesFit(const std::array<Glyph, count>& glyphs, int width, int height) {
    return std::all_of(glyphs.begin(), glyphs.end(), [&](const Glyph& glyph) {
        return glyph.picture.size() == static_cast<std::size_t>(width * height);
    });
}

// Checked at compile time because DrawGlyph indexes pictures without a bounds check. The sizes, 35
// and 70 characters, must match the width and height given to the fonts below.
static_assert(PicturesFit(SMALL_GLYPHS, 5, 7));
static_assert(PicturesFit(BANNER_GLYPHS, 7, 10));

// Returns null for a character the font lacks, which Advance and DrawText take to mean a blank. A
// linear search is enough for so few glyphs.
const Glyph* FindGlyph(const Font& font, char letter) {
    const auto found = std::find_if(font.glyphs.begin(), font.glyphs.end(),
                                    [&](const Glyph& glyph) { return glyph.letter == letter; });
    return found == font.glyphs.end() ? nullptr : &*found;
}

void DrawGlyph(Canvas& canvas, const Font& font, const Glyph& glyph, int left, int top,
               std::uint8_t colour) {
    for (int row = 0; row < font.height; ++row) {
        for (int column = 0; column < font.width; ++column) {
            // Row 2, column 3 of a font five wide is character 13. Other cells are skipped, not
            // painted, so the background shows through and a caption can be laid over its own
            // shadow.
            if (glyph.picture[static_cast<std::size_t>(row * font.width + column)] == '#') {
                PutPixel(canvas, left + column, top + row, colour);
            }
        }
    }
}

// The distance from the left edge of one character to that of the next, with the gap included even
// after the last one.
int Advance(const Font& font, char letter) {
    return (FindGlyph(font, letter) ? font.width : font.spaceWidth) + font.gap;
}

} // namespace

// The font is built on the first call and shared afterwards, so the reference stays valid for the
// rest of the program.
const Font& SmallFont() {
    static const Font font{5, 7, 1, 3, SMALL_GLYPHS};
    return font;
}

const Font& BannerFont() {
    static const Font font{7, 10, 1, 4, BANNER_GLYPHS};
    return font;
}

int TextWidth(const Font& font, std::string_view text) {
    int width = 0;
    for (const char letter : text) {
        width += Advance(font, letter);
    }
    // Takes off the gap after the last character, which would push centred text off centre. With a
    // gap of 1, two letters 7 wide measure 15, not 16. Empty text is handled apart, as it has no
    // gap to remove and would come out negative.
    return text.empty() ? 0 : width - font.gap;
}

// The left and top are those of the first glyph's cell. The parameter left doubles as the pen
// position, and it moves on for blanks as well.
void DrawText(Canvas& canvas, const Font& font, std::string_view text, int left, int top,
              std::uint8_t colour) {
    for (const char letter : text) {
        if (const Glyph* glyph = FindGlyph(font, letter)) {
            DrawGlyph(canvas, font, *glyph, left, top, colour);
        }
        left += Advance(font, letter);
    }
}

void DrawCentredText(Canvas& canvas, const Font& font, std::string_view text, int left, int width,
                     int top, std::uint8_t colour) {
    // An odd spare column goes to the right: text 41 wide in 60 leaves 9 on the left and 10 on the
    // right. Text wider than the space overhangs both sides, and PutPixel drops what falls off the
    // canvas.
    DrawText(canvas, font, text, left + (width - TextWidth(font, text)) / 2, top, colour);
}
