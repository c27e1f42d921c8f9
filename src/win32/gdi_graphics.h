#pragma once

#include <windows.h>

#include <cstdint>

namespace glomper::win32 {

// The sprite atlas, selected into a memory device context for tile copies.
struct SpriteAtlas {
    HBITMAP atlasBitmap = nullptr;
    HDC atlasDC = nullptr;
    // Kept so the atlas could be selected out again; it lives until the process ends.
    HGDIOBJ atlasOldBitmap = nullptr;
};

// The off-screen frame every drawing goes into, in the screen's colour format.
struct BackBuffer {
    HDC backDC = nullptr;
    HBITMAP backBitmap = nullptr;
    HGDIOBJ backOldBitmap = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

// Loads the bitmap "SPRITEIMAGES" into a memory context compatible with the window's.
void LoadAtlas(SpriteAtlas& atlas, HINSTANCE instance, HDC windowDC);

// A black frame of the given size. Its bitmap is made compatible with the window's context, not
// with the memory context, whose compatible bitmaps would be monochrome.
void CreateBackBuffer(BackBuffer& buffer, HDC windowDC, int32_t width, int32_t height);

} // namespace glomper::win32
