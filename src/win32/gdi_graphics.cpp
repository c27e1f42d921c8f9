/*
 * Puts the sprite bitmap and a blank frame each into a memory context, where later blits can read
 * or draw.
 */
#include "win32/gdi_graphics.h"

namespace glomper::win32 {

void LoadAtlas(SpriteAtlas& atlas, HINSTANCE instance, HDC windowDC) {
    atlas.atlasBitmap = LoadBitmapA(instance, "SPRITEIMAGES");
    atlas.atlasDC = CreateCompatibleDC(windowDC);
    atlas.atlasOldBitmap = SelectObject(atlas.atlasDC, atlas.atlasBitmap);
}

void CreateBackBuffer(BackBuffer& buffer, HDC windowDC, int32_t width, int32_t height) {
    buffer.backDC = CreateCompatibleDC(windowDC);
    buffer.backBitmap = CreateCompatibleBitmap(windowDC, width, height);
    buffer.backOldBitmap = SelectObject(buffer.backDC, buffer.backBitmap);
    buffer.width = width;
    buffer.height = height;
    // BLACKNESS reads no source, hence the null context; a new bitmap's contents are otherwise
    // undefined.
    BitBlt(buffer.backDC, 0, 0, width, height, nullptr, 0, 0, BLACKNESS);
}

} // namespace glomper::win32
