#include "win32/text_stamps.h"

#include <algorithm>

#include "core/gfx/colours.h"

namespace glomper::win32 {
namespace {

// Scores during play make new texts every tick; the cache starts afresh past this many.
constexpr size_t MAX_STAMPS = 64;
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

bool Inside(const PixelBitmap& bitmap, int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < bitmap.width && y < bitmap.height;
}

} // namespace

void TextStamps::Draw(BackBuffer& target, int32_t x, int32_t y, std::string_view text) {
    const Stamp& stamp = StampOf(target.DeviceContext(), text);
    if (stamp.whole) {
        PixelBitmap& pixels = target.Open(x + stamp.left, y + stamp.top, stamp.right - stamp.left,
                                          stamp.bottom - stamp.top);
        if (FitsUnder(stamp, pixels, x, y)) {
            for (const Ink& ink : stamp.inks) {
                if (Inside(pixels, x + ink.x, y + ink.y)) {
                    uint32_t& pixel = pixels.pixels[(y + ink.y) * pixels.width + x + ink.x];
                    pixel = (pixel & VISIBLE) == COLOUR_BLACK ? ink.overBlack : ink.overWhite;
                }
            }
            return;
        }
    }
    TextOutA(target.OpenAll().dc, x, y, text.data(), TextLength(text));
    GdiFlush();
}

bool TextStamps::FitsUnder(const Stamp& stamp, const PixelBitmap& target, int32_t x, int32_t y) {
    return std::all_of(stamp.inks.begin(), stamp.inks.end(), [&](const Ink& ink) {
        if (!Inside(target, x + ink.x, y + ink.y)) {
            return true;
        }
        const uint32_t under = target.pixels[(y + ink.y) * target.width + x + ink.x] & VISIBLE;
        return under == COLOUR_BLACK || under == COLOUR_WHITE;
    });
}

const TextStamps::Stamp& TextStamps::StampOf(HDC targetDC, std::string_view text) {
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
    for (int32_t row = 0; stamp.whole && row < black.height; ++row) {
        for (int32_t column = 0; column < black.width; ++column) {
            const uint32_t overBlack = black.pixels[row * black.width + column];
            const uint32_t overWhite = white.pixels[row * white.width + column];
            if ((overBlack & VISIBLE) == COLOUR_BLACK && (overWhite & VISIBLE) == COLOUR_WHITE) {
                continue;
            }
            stamp.whole = stamp.whole && row > 0 && column > 0 && row < black.height - 1 &&
                          column < black.width - 1;
            stamp.inks.push_back({column - margin, row - margin, overBlack, overWhite});
        }
    }
    if (!stamp.inks.empty()) {
        stamp.left = stamp.right = stamp.inks.front().x;
        stamp.top = stamp.bottom = stamp.inks.front().y;
    }
    for (const Ink& ink : stamp.inks) {
        stamp.left = std::min(stamp.left, ink.x);
        stamp.top = std::min(stamp.top, ink.y);
        stamp.right = std::max(stamp.right, ink.x + 1);
        stamp.bottom = std::max(stamp.bottom, ink.y + 1);
    }
    if (!stamp.whole) {
        stamp.inks.clear();
    }
    DestroyPixelBitmap(black);
    DestroyPixelBitmap(white);
    return stamp;
}

} // namespace glomper::win32
