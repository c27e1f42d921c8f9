#pragma once

#include <windows.h>

#include "core/platform.h"
#include "win32/gdi_graphics.h"

namespace glomper::win32 {

// The game's machine on Windows: GDI for the frame, MCI and PlaySoundA for the sound, the dialog
// manager for the name entry.
class WindowsPlatform : public Platform {
  public:
    uint32_t TickCount() override;
    void SleepMs(uint32_t ms) override;
    // LoadAtlas, then CreateBackBuffer, both with the current target as the window's context.
    void InitGraphics(int32_t width, int32_t height) override;
    bool CopyTile(int32_t srcX, int32_t srcY, int32_t x, int32_t y) override;
    void FillBlack(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void PutPixel(int32_t x, int32_t y, uint32_t rgb) override;
    void ResetTextStyle() override;
    void WriteText(int32_t x, int32_t y, std::string_view text) override;
    void PresentBuffer(RasterOp op, int32_t clientWidth, int32_t clientHeight) override;
    uint32_t OpenMusic(const char* file) override;
    void PlayMusicDevice(uint32_t deviceId) override;
    void CloseMusic(uint32_t deviceId) override;
    void PlayWave(const char* file, bool synchronous) override;
    void ShowVersionBox() override;
    void ShowAboutBox() override;
    std::string AskHighScoreName(std::string_view shown) override;

    // Points presentations at `dc` and gives back the previous target, so a paint that arrives
    // inside a dialog's modal loop can restore the tick's target it interrupted.
    HDC SwapTarget(HDC dc);

    // The module instance, stored at class registration.
    HINSTANCE instance = nullptr;
    // The main window, stored once its creation has returned (null during WM_CREATE).
    HWND mainWindow = nullptr;

  private:
    // The window context of the message being handled, or the paint context in WM_PAINT.
    HDC target = nullptr;
    SpriteAtlas atlas;
    BackBuffer backBuffer;
};

} // namespace glomper::win32
