#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "win32/back_buffer.h"
#include "win32/pixel_bitmap.h"

namespace glomper::win32 {

// White text on a transparent background, drawn by TextOutA once for each different text and
// then stamped from the pixels it left: the attract screens draw the same texts every tick.
// TextOutA may blend a glyph's edges with what lies beneath, so a text is drawn once over black
// and once over white, and stamped only over pixels that are black or white (the game's texts
// lie on nothing else); anywhere else TextOutA draws it.
class TextStamps {
  public:
    // Draws `text` with its top-left corner at (x, y) of `target`, pixel for pixel as TextOutA
    // does in `target`'s font, which is set to white on a transparent background.
    void Draw(BackBuffer& target, int32_t x, int32_t y, std::string_view text);

  private:
    // The rectangle around every pixel the text changes, relative to its top-left corner, and
    // that rectangle's pixels with the text over black and over white, row after row.
    struct Stamp {
        std::string text;
        // False when TextOutA may have been cut off at the stamp's edges.
        bool whole = false;
        int32_t left = 0;
        int32_t top = 0;
        int32_t width = 0;
        int32_t height = 0;
        std::vector<uint32_t> overBlack;
        // Empty when the text leaves white pixels white, as it does unless it blends oddly.
        std::vector<uint32_t> overWhite;
    };

    const Stamp& StampOf(HDC targetDC, std::string_view text);

    std::vector<Stamp> stamps;
};

} // namespace glomper::win32
