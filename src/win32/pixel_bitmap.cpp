/*
 * Makes 32-bit bitmaps that GDI and plain memory writes share, and copies, fills and sets their
 * pixels. Each drawing function first clips to the bitmap and then addresses a pixel as row times
 * width plus column, since 32-bit rows have no padding. A resource is brought in by GDI and
 * flushed before its pixels are used.
 */
#include "win32/pixel_bitmap.h"

#include <algorithm>
#include <cstring>

namespace glomper::win32 {
namespace {

// The part of a width by height rectangle at (x, y) that lies inside a bitmap.
struct Span {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// The result may be empty or inverted: x = -5 with width 3 gives left 0 and right -2. Callers must
// allow for that before using a width.
Span Inside(const PixelBitmap& bitmap, int32_t x, int32_t y, int32_t width, int32_t height) {
    return {std::max(x, 0), std::max(y, 0), std::min(x + width, bitmap.width),
            std::min(y + height, bitmap.height)};
}

} // namespace

void CreatePixelBitmap(PixelBitmap& bitmap, HDC referenceDC, int32_t width, int32_t height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // Negative: the rows run from the top down, as the back buffer's do.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* memory = nullptr;
    HBITMAP section = CreateDIBSection(referenceDC, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    bitmap.dc = CreateCompatibleDC(referenceDC);
    if (section == nullptr || bitmap.dc == nullptr) {
        return;
    }
    SelectObject(bitmap.dc, section);
    bitmap.pixels = static_cast<uint32_t*>(memory);
    bitmap.width = width;
    bitmap.height = height;
    // Needs the pixels and size set above, because the fill clips against them.
    FillPixels(bitmap, 0, 0, width, height, 0);
}

void DestroyPixelBitmap(PixelBitmap& bitmap) {
    // The section's handle is not stored, so it is fetched from the context while that still
    // exists. The context goes first, as a bitmap cannot be deleted while selected into one.
    HGDIOBJ section = bitmap.dc != nullptr ? GetCurrentObject(bitmap.dc, OBJ_BITMAP) : nullptr;
    if (bitmap.dc != nullptr) {
        DeleteDC(bitmap.dc);
    }
    if (bitmap.pixels != nullptr) {
        DeleteObject(section);
    }
    bitmap = {};
}

void LoadPixelBitmap(PixelBitmap& bitmap, HINSTANCE instance, const char* name, HDC referenceDC) {
    HBITMAP loaded = LoadBitmapA(instance, name);
    BITMAP size{};
    GetObjectA(loaded, sizeof size, &size);
    CreatePixelBitmap(bitmap, referenceDC, size.bmWidth, size.bmHeight);
    HDC loadedDC = CreateCompatibleDC(referenceDC);
    HGDIOBJ previous = SelectObject(loadedDC, loaded);
    BitBlt(bitmap.dc, 0, 0, bitmap.width, bitmap.height, loadedDC, 0, 0, SRCCOPY);
    // The copy must be in memory before the pixels are read directly.
    GdiFlush();
    SelectObject(loadedDC, previous);
    DeleteDC(loadedDC);
    DeleteObject(loaded);
}

void CopyPixels(const PixelBitmap& source, int32_t srcX, int32_t srcY, PixelBitmap& target,
                int32_t x, int32_t y, int32_t width, int32_t height) {
    // Clipped to the target, then to the source in the target's coordinates.
    Span span = Inside(target, x, y, width, height);
    const Span from = Inside(source, srcX, srcY, width, height);
    // With srcX = -4 and x = 10, the source's column 0 lands on target column 14, so copying
    // starts there.
    span.left = std::max(span.left, from.left - srcX + x);
    span.top = std::max(span.top, from.top - srcY + y);
    span.right = std::min(span.right, from.right - srcX + x);
    span.bottom = std::min(span.bottom, from.bottom - srcY + y);
    // A negative width would turn into a huge byte count below; an empty row range merely skips
    // the loop.
    if (span.left >= span.right) {
        return;
    }
    const size_t rowBytes = sizeof(uint32_t) * static_cast<size_t>(span.right - span.left);
    for (int32_t row = span.top; row < span.bottom; ++row) {
        const uint32_t* in = source.pixels + (row - y + srcY) * source.width + span.left - x + srcX;
        std::memcpy(target.pixels + row * target.width + span.left, in, rowBytes);
    }
}

void FillPixels(PixelBitmap& target, int32_t x, int32_t y, int32_t width, int32_t height,
                uint32_t rgb) {
    const Span span = Inside(target, x, y, width, height);
    for (int32_t row = span.top; row < span.bottom; ++row) {
        uint32_t* line = target.pixels + row * target.width;
        // An inverted span becomes an empty range here, where std::fill would otherwise run past
        // its end.
        std::fill(line + span.left, line + std::max(span.left, span.right), rgb);
    }
}

void SetPixelAt(PixelBitmap& target, int32_t x, int32_t y, uint32_t rgb) {
    if (x >= 0 && y >= 0 && x < target.width && y < target.height) {
        target.pixels[y * target.width + x] = rgb;
    }
}

} // namespace glomper::win32
