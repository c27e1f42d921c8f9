// The frame and the clock of the Windows platform.
#include "win32/windows_platform.h"

#include "core/gfx/colours.h"
#include "core/gfx/tiles.h"

namespace glomper::win32 {

uint32_t WindowsPlatform::TickCount() {
    return GetTickCount();
}

void WindowsPlatform::SleepMs(uint32_t ms) {
    Sleep(ms);
}

void WindowsPlatform::InitGraphics(int32_t width, int32_t height) {
    HDC windowDC = GetDC(mainWindow);
    LoadPixelBitmap(atlas, instance, "SPRITEIMAGES", windowDC);
    CreatePixelBitmap(backBuffer, windowDC, width, height);
    ReleaseDC(mainWindow, windowDC);
}

bool WindowsPlatform::CopyTile(int32_t srcX, int32_t srcY, int32_t x, int32_t y) {
    CopyPixels(atlas, srcX, srcY, backBuffer, x, y, TILE_SIZE, TILE_SIZE);
    inked.Add(x, y, TILE_SIZE, TILE_SIZE);
    return backBuffer.pixels != nullptr;
}

void WindowsPlatform::FillBlack(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (x <= 0 && y <= 0 && x + width >= backBuffer.width && y + height >= backBuffer.height) {
        inked.Blacken(backBuffer);
        return;
    }
    FillPixels(backBuffer, x, y, width, height, COLOUR_BLACK);
}

void WindowsPlatform::PutPixel(int32_t x, int32_t y, uint32_t rgb) {
    SetPixelAt(backBuffer, x, y, rgb);
    if (rgb != COLOUR_BLACK) {
        inked.Add(x, y, 1, 1);
    }
}

void WindowsPlatform::ResetTextStyle() {
    SetTextColor(backBuffer.dc, RGB(255, 255, 255));
    SetBkMode(backBuffer.dc, TRANSPARENT);
    textStyleSet = true;
}

void WindowsPlatform::WriteText(int32_t x, int32_t y, std::string_view text) {
    if (textStyleSet) {
        texts.Draw(backBuffer, x, y, text, inked);
        return;
    }
    TextOutA(backBuffer.dc, x, y, text.data(), static_cast<int>(text.size()));
    GdiFlush();
    inked.AddAll();
}

void WindowsPlatform::PresentBuffer(RasterOp op, int32_t clientWidth, int32_t clientHeight) {
    HDC windowDC = GetDC(mainWindow);
    StretchBlt(windowDC, 0, 0, clientWidth, clientHeight, backBuffer.dc, 0, 0, backBuffer.width,
               backBuffer.height, op == RASTER_COPY ? SRCCOPY : BLACKNESS);
    ReleaseDC(mainWindow, windowDC);
}

} // namespace glomper::win32
