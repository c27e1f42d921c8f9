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

// The part of a run at (x, y) that lies inside the bitmap: the run's first pixel there and the
// indices [begin, end) of the run's pixels inside.
struct Clipped {
    uint32_t* pixels;
    int32_t begin;
    int32_t end;
};

template <typename Run> Clipped Clip(PixelBitmap& bitmap, int32_t x, int32_t y, const Run& run) {
    const int32_t row = y + run.y;
    const int32_t column = x + run.x;
    if (row < 0 || row >= bitmap.height) {
        return {nullptr, 0, 0};
    }
    return {bitmap.pixels + row * bitmap.width + column, std::max(-column, 0),
            std::min<int32_t>(bitmap.width - column, run.count)};
}

} // namespace

void TextStamps::Draw(BackBuffer& target, int32_t x, int32_t y, std::string_view text) {
    const Stamp& stamp = StampOf(target.DeviceContext(), text);
    if (stamp.whole) {
        PixelBitmap& pixels = target.Open(x + stamp.left, y + stamp.top, stamp.right - stamp.left,
                                          stamp.bottom - stamp.top);
        if (FitsUnder(stamp, pixels, x, y)) {
            size_t first = 0;
            for (const Run& run : stamp.runs) {
                const Clipped part = Clip(pixels, x, y, run);
                for (int32_t i = part.begin; i < part.end; ++i) {
                    uint32_t& pixel = part.pixels[i];
                    if ((pixel & VISIBLE) == COLOUR_BLACK) {
                        pixel = stamp.overBlack[first + i];
                    } else if (!stamp.overWhite.empty()) {
                        pixel = stamp.overWhite[first + i];
                    }
                }
                first += static_cast<size_t>(run.count);
            }
            return;
        }
    }
    TextOutA(target.OpenAll().dc, x, y, text.data(), TextLength(text));
    GdiFlush();
}

bool TextStamps::FitsUnder(const Stamp& stamp, PixelBitmap& target, int32_t x, int32_t y) {
    for (const Run& run : stamp.runs) {
        const Clipped part = Clip(target, x, y, run);
        for (int32_t i = part.begin; i < part.end; ++i) {
            const uint32_t under = part.pixels[i] & VISIBLE;
            if (under != COLOUR_BLACK && under != COLOUR_WHITE) {
                return false;
            }
        }
    }
    return true;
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
            const int32_t x = column - margin;
            const int32_t y = row - margin;
            if (stamp.runs.empty() || stamp.runs.back().y != y ||
                stamp.runs.back().x + stamp.runs.back().count != x) {
                stamp.runs.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y), 0});
            }
            ++stamp.runs.back().count;
            stamp.overBlack.push_back(overBlack);
            stamp.overWhite.push_back(overWhite);
        }
    }
    const bool whiteStaysWhite =
        std::all_of(stamp.overWhite.begin(), stamp.overWhite.end(),
                    [](uint32_t rgb) { return (rgb & VISIBLE) == COLOUR_WHITE; });
    if (whiteStaysWhite) {
        stamp.overWhite.clear();
    }
    if (!stamp.whole) {
        stamp.runs.clear();
    }
    if (!stamp.runs.empty()) {
        stamp.left = stamp.right = stamp.runs.front().x;
        stamp.top = stamp.runs.front().y;
    }
    for (const Run& run : stamp.runs) {
        stamp.left = std::min<int32_t>(stamp.left, run.x);
        stamp.right = std::max<int32_t>(stamp.right, run.x + run.count);
        stamp.bottom = run.y + 1;
    }
    DestroyPixelBitmap(black);
    DestroyPixelBitmap(white);
    return stamp;
}

} // namespace glomper::win32
