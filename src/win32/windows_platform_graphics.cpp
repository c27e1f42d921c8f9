// The frame and the clock of the Windows platform.
#include "win32/windows_platform.h"

#include "core/gfx/tiles.h"

namespace glomper::win32 {

// Milliseconds since system start, which wrap to 0 after about 49.7 days; times must be compared
// by unsigned difference.
uint32_t WindowsPlatform::TickCount() {
    return GetTickCount();
}

// Needs mainWindow and instance set beforehand, and must run before any drawing.
void WindowsPlatform::InitGraphics(int32_t width, int32_t height) {
    HDC windowDC = GetDC(mainWindow);
    LoadPixelBitmap(atlas, instance, "SPRITEIMAGES", windowDC);
    backBuffer.Create(windowDC, width, height);
    ReleaseDC(mainWindow, windowDC);
}

void WindowsPlatform::CopyTile(int32_t srcX, int32_t srcY, int32_t x, int32_t y) {
    backBuffer.CopyTile(atlas, srcX, srcY, x, y);
}

void WindowsPlatform::FillBlack(int32_t x, int32_t y, int32_t width, int32_t height) {
    backBuffer.FillBlack(x, y, width, height);
}

void WindowsPlatform::PutPixel(int32_t x, int32_t y, uint32_t rgb) {
    backBuffer.PutPixel(x, y, rgb);
}

void WindowsPlatform::ResetTextStyle() {
    SetTextColor(backBuffer.DeviceContext(), RGB(255, 255, 255));
    SetBkMode(backBuffer.DeviceContext(), TRANSPARENT);
    textStyleSet = true;
}

// The stamps stand for white text on a transparent ground, so until ResetTextStyle has run the
// text goes through GDI with the context's own colours.
void WindowsPlatform::WriteText(int32_t x, int32_t y, std::string_view text) {
    if (textStyleSet) {
        texts.Draw(backBuffer, x, y, text);
        return;
    }
    TextOutA(backBuffer.OpenAll().dc, x, y, text.data(), static_cast<int>(text.size()));
    // GDI may batch the output; the flush completes it before the bitmap's pixels are accessed
    // directly.
    GdiFlush();
}

void WindowsPlatform::PresentBuffer(RasterOp op, int32_t clientWidth, int32_t clientHeight) {
    const PixelBitmap& frame = backBuffer.Settled();
    HDC windowDC = GetDC(mainWindow);
    // BLACKNESS ignores the source, so any op other than RASTER_COPY blacks out the client area.
    StretchBlt(windowDC, 0, 0, clientWidth, clientHeight, frame.dc, 0, 0, frame.width, frame.height,
               op == RASTER_COPY ? SRCCOPY : BLACKNESS);
    ReleaseDC(mainWindow, windowDC);
}

} // namespace glomper::win32
