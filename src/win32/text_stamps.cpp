/*
 * Draws texts from cached pixels where it can and through GDI where it cannot. Draw asks StampOf
 * for the text's stamp, which is rendered on first use into two scratch bitmaps and trimmed to the
 * pixels that changed. It then checks what lies beneath in the target, and either writes the
 * stamp's pixels or falls back to TextOutA. GDI output is flushed before pixels are touched
 * directly.
 */
#include "win32/text_stamps.h"

#include <algorithm>
#include <cstring>

#include "core/gfx/colours.h"

namespace glomper::win32 {
namespace {

// Scores during play make new texts every tick; the cache starts afresh past this many.
constexpr size_t MAX_STAMPS = 64;
// Masks off the top byte, which is no part of the colour and must not affect comparisons.
constexpr uint32_t VISIBLE = 0xFFFFFF;

int TextLength(std::string_view text) {
    return static_cast<int>(text.size());
}

// `text` in white on a transparent background at (x, y) of a bitmap filled with `rgb`, in the
// font of `fontDC`.
void WriteOver(PixelBitmap& scratch, uint32_t rgb, HDC fontDC, int32_t x, int32_t y,
               std::string_view text) {
    FillPixels(scratch, 0, 0, scratch.width, scratch.height, rgb);
    SelectObject(scratch.dc, GetCurrentObject(fontDC, OBJ_FONT));
    SetTextColor(scratch.dc, RGB(255, 255, 255));
    SetBkMode(scratch.dc, TRANSPARENT);
    TextOutA(scratch.dc, x, y, text.data(), TextLength(text));
    GdiFlush();
}

// A pixel the text leaves alone is still black in the one scratch and white in the other; any
// other pair means ink. Solid white ink shows only over black, and black ink would show only over
// white.
bool Changed(uint32_t overBlack, uint32_t overWhite) {
    return (overBlack & VISIBLE) != COLOUR_BLACK || (overWhite & VISIBLE) != COLOUR_WHITE;
}

} // namespace

void TextStamps::Draw(BackBuffer& target, int32_t x, int32_t y, std::string_view text) {
    // The reference lasts only until the next StampOf call, which may clear or reallocate the
    // vector.
    const Stamp& stamp = StampOf(target.DeviceContext(), text);
    if (stamp.whole) {
        const int32_t left = x + stamp.left;
        const int32_t top = y + stamp.top;
        PixelBitmap& pixels = target.Open(left, top, stamp.width, stamp.height);
        // The stamp's part inside the bitmap.
        const int32_t firstColumn = std::max(-left, 0);
        // For a 400-pixel-wide bitmap and a 12-pixel-wide stamp at left = 395, only columns 0 to 4
        // are drawn; at left = -2 drawing starts at column 2.
        const int32_t endColumn = std::min(pixels.width - left, stamp.width);
        const int32_t firstRow = std::max(-top, 0);
        const int32_t endRow = std::min(pixels.height - top, stamp.height);
        // Without branches, so that the loop runs a few pixels at a time.
        uint32_t inked = 0;
        // Becomes 1 once a pixel is neither black nor white. The whole area is checked before
        // anything is written, so the fallback never draws over a half-stamped text.
        uint32_t neither = 0;
        for (int32_t row = firstRow; row < endRow; ++row) {
            const uint32_t* line = pixels.pixels + (top + row) * pixels.width + left;
            for (int32_t column = firstColumn; column < endColumn; ++column) {
                const uint32_t under = line[column] & VISIBLE;
                inked |= under;
                neither |= static_cast<uint32_t>(under != COLOUR_BLACK) &
                           static_cast<uint32_t>(under != COLOUR_WHITE);
            }
        }
        const bool allBlack = inked == COLOUR_BLACK;
        if (neither == 0) {
            // The column test keeps memcpy from getting a negative count when the stamp lies
            // wholly to one side of the bitmap.
            for (int32_t row = firstRow; row < endRow && firstColumn < endColumn; ++row) {
                uint32_t* line = pixels.pixels + (top + row) * pixels.width + left;
                const size_t at = static_cast<size_t>(row * stamp.width);
                if (allBlack) {
                    std::memcpy(line + firstColumn, stamp.overBlack.data() + at + firstColumn,
                                sizeof(uint32_t) * static_cast<size_t>(endColumn - firstColumn));
                    continue;
                }
                // Mixed ground: each pixel takes its value from the rendering over its own colour.
                // Without an overWhite copy, white pixels simply stay.
                for (int32_t column = firstColumn; column < endColumn; ++column) {
                    if ((line[column] & VISIBLE) == COLOUR_BLACK) {
                        line[column] = stamp.overBlack[at + column];
                    } else if (!stamp.overWhite.empty()) {
                        line[column] = stamp.overWhite[at + column];
                    }
                }
            }
            return;
        }
    }
    // The extent GDI will touch is not known here, so the whole bitmap is opened.
    TextOutA(target.OpenAll().dc, x, y, text.data(), TextLength(text));
    GdiFlush();
}

const TextStamps::Stamp& TextStamps::StampOf(HDC targetDC, std::string_view text) {
    // The text alone is the key, so the target's font must stay the same between draws.
    const auto found = std::find_if(stamps.begin(), stamps.end(),
                                    [&](const Stamp& stamp) { return stamp.text == text; });
    if (found != stamps.end()) {
        return *found;
    }
    if (stamps.size() >= MAX_STAMPS) {
        stamps.clear();
    }
    Stamp& stamp = stamps.emplace_back();
    stamp.text = text;
    // Room of a line's height all round the text, for glyphs that reach past its extent.
    SIZE extent{};
    GetTextExtentPoint32A(targetDC, text.data(), TextLength(text), &extent);
    // At least 1, so that even a text of no height gets a border for the edge test below.
    const int32_t margin = std::max<int32_t>(extent.cy, 1);
    PixelBitmap black;
    PixelBitmap white;
    CreatePixelBitmap(black, targetDC, extent.cx + 2 * margin, extent.cy + 2 * margin);
    CreatePixelBitmap(white, targetDC, black.width, black.height);
    stamp.whole = black.pixels != nullptr && white.pixels != nullptr;
    if (stamp.whole) {
        WriteOver(black, COLOUR_BLACK, targetDC, margin, margin, text);
        WriteOver(white, COLOUR_WHITE, targetDC, margin, margin, text);
    }
    // The rectangle around the changed pixels; one that touches the scratch's edge may have
    // been cut off.
    int32_t left = black.width, top = black.height, right = 0, bottom = 0;
    for (int32_t row = 0; stamp.whole && row < black.height; ++row) {
        for (int32_t column = 0; column < black.width; ++column) {
            const size_t at = static_cast<size_t>(row * black.width + column);
            if (Changed(black.pixels[at], white.pixels[at])) {
                left = std::min(left, column);
                top = std::min(top, row);
                right = std::max(right, column + 1);
                bottom = std::max(bottom, row + 1);
            }
        }
    }
    stamp.whole =
        stamp.whole && left > 0 && top > 0 && right < black.width && bottom < black.height;
    if (stamp.whole && left < right) {
        // Made relative to the text's corner: with a margin of 16, ink from column 14 on gives -2,
        // a glyph reaching left of its origin.
        stamp.left = left - margin;
        stamp.top = top - margin;
        stamp.width = right - left;
        stamp.height = bottom - top;
        bool whiteStaysWhite = true;
        for (int32_t row = top; row < bottom; ++row) {
            const uint32_t* overBlack = black.pixels + row * black.width;
            const uint32_t* overWhite = white.pixels + row * white.width;
            stamp.overBlack.insert(stamp.overBlack.end(), overBlack + left, overBlack + right);
            stamp.overWhite.insert(stamp.overWhite.end(), overWhite + left, overWhite + right);
            whiteStaysWhite = whiteStaysWhite &&
                              std::all_of(overWhite + left, overWhite + right, [](uint32_t rgb) {
                                  return (rgb & VISIBLE) == COLOUR_WHITE;
                              });
        }
        // Dropping the copy tells Draw to leave white pixels untouched.
        if (whiteStaysWhite) {
            stamp.overWhite.clear();
        }
    }
    DestroyPixelBitmap(black);
    DestroyPixelBitmap(white);
    return stamp;
}

} // namespace glomper::win32
