#pragma once

#include <windows.h>

#include <cstdint>

namespace glomper::win32 {

// A 32-bit top-down DIB section selected into a memory device context. GDI draws text into it
// and presents from it; tiles, fills and pixels are written into its memory directly, which
// costs a fraction of a GDI call each.
struct PixelBitmap {
    HDC dc = nullptr;
    // 0x00RRGGBB, row after row from the top; null when the bitmap could not be made.
    uint32_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

// A black bitmap of the given size in a memory context compatible with `referenceDC`. If it
// cannot be made it has no pixels and a size of 0 by 0, and drawing into it does nothing.
void CreatePixelBitmap(PixelBitmap& bitmap, HDC referenceDC, int32_t width, int32_t height);
void DestroyPixelBitmap(PixelBitmap& bitmap);

// The bitmap resource `name` of the module, converted to 32 bits a pixel as BitBlt converts it.
void LoadPixelBitmap(PixelBitmap& bitmap, HINSTANCE instance, const char* name, HDC referenceDC);

// Copies the width by height rectangle at (srcX, srcY) of `source` to (x, y) of `target`,
// leaving out what lies outside either bitmap, as BitBlt with SRCCOPY does.
void CopyPixels(const PixelBitmap& source, int32_t srcX, int32_t srcY, PixelBitmap& target,
                int32_t x, int32_t y, int32_t width, int32_t height);
// Fills the part of the rectangle inside the bitmap with one colour (0xRRGGBB).
void FillPixels(PixelBitmap& target, int32_t x, int32_t y, int32_t width, int32_t height,
                uint32_t rgb);
// Sets one pixel (0xRRGGBB); outside the bitmap nothing happens, as with SetPixel.
void SetPixelAt(PixelBitmap& target, int32_t x, int32_t y, uint32_t rgb);

} // namespace glomper::win32
