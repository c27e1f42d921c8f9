#pragma once

#include "canvas.h"

#include <cstdint>
#include <span>
#include <string_view>

// A glyph is drawn from a picture of width times height characters, row by row, '#' for ink.
struct Glyph {
    char letter;
    std::string_view picture;
};

struct Font {
    int width;
    int height;
    int gap;
    int spaceWidth;
    std::span<const Glyph> glyphs;
};

// Small 5 by 7 capitals and digits for the labels in the tiles.
const Font& SmallFont();

// Bold 7 by 10 capitals for the banners.
const Font& BannerFont();

int TextWidth(const Font& font, std::string_view text);

// Letters without a glyph, such as spaces, advance by the space width and draw nothing.
void DrawText(Canvas& canvas, const Font& font, std::string_view text, int left, int top,
              std::uint8_t colour);

// Draws the text centred in the span [left, left + width).
void DrawCentredText(Canvas& canvas, const Font& font, std::string_view text, int left, int width,
                     int top, std::uint8_t colour);
