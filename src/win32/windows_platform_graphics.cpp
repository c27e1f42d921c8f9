// The frame and the clock of the Windows platform.
#include "win32/windows_platform.h"

#include "core/gfx/tiles.h"

namespace glomper::win32 {

uint32_t WindowsPlatform::TickCount() {
    return GetTickCount();
}

void WindowsPlatform::SleepMs(uint32_t ms) {
    Sleep(ms);
}

void WindowsPlatform::InitGraphics(int32_t width, int32_t height) {
    LoadAtlas(atlas, instance, target);
    CreateBackBuffer(backBuffer, target, width, height);
}

bool WindowsPlatform::CopyTile(int32_t srcX, int32_t srcY, int32_t x, int32_t y) {
    return BitBlt(backBuffer.backDC, x, y, TILE_SIZE, TILE_SIZE, atlas.atlasDC, srcX, srcY,
                  SRCCOPY) != 0;
}

void WindowsPlatform::FillBlack(int32_t x, int32_t y, int32_t width, int32_t height) {
    BitBlt(backBuffer.backDC, x, y, width, height, nullptr, 0, 0, BLACKNESS);
}

void WindowsPlatform::PutPixel(int32_t x, int32_t y, uint32_t rgb) {
    SetPixel(backBuffer.backDC, x, y, RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
}

void WindowsPlatform::ResetTextStyle() {
    SetTextColor(backBuffer.backDC, RGB(255, 255, 255));
    SetBkMode(backBuffer.backDC, TRANSPARENT);
}

void WindowsPlatform::WriteText(int32_t x, int32_t y, std::string_view text) {
    TextOutA(backBuffer.backDC, x, y, text.data(), static_cast<int>(text.size()));
}

void WindowsPlatform::PresentBuffer(RasterOp op, int32_t clientWidth, int32_t clientHeight) {
    StretchBlt(target, 0, 0, clientWidth, clientHeight, backBuffer.backDC, 0, 0, backBuffer.width,
               backBuffer.height, op == RASTER_COPY ? SRCCOPY : BLACKNESS);
}

HDC WindowsPlatform::SwapTarget(HDC dc) {
    HDC previous = target;
    target = dc;
    return previous;
}

} // namespace glomper::win32
