#pragma once

#include <windows.h>

#include <deque>
#include <optional>
#include <string>

#include "core/platform.h"
#include "store/file_store.h"
#include "win32/back_buffer.h"
#include "win32/pixel_bitmap.h"
#include "win32/text_stamps.h"

namespace glomper::win32 {

// Posted to the main window for each problem to be told.
constexpr UINT WM_SHOW_PROBLEM = WM_APP + 1;
// The game's timer on the main window: set at start-up, stopped around the name dialog.
constexpr UINT_PTR GAME_TIMER_ID = 1;

// The game's machine on Windows: GDI for the frame, MCI and PlaySoundA for the sound, the dialog
// manager for the boxes and the name entry.
class WindowsPlatform : public Platform {
  public:
    uint32_t TickCount() override;
    // The atlas, then the back buffer, both made for the main window's device context.
    void InitGraphics(int32_t width, int32_t height) override;
    void CopyTile(int32_t srcX, int32_t srcY, int32_t x, int32_t y) override;
    void FillBlack(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void PutPixel(int32_t x, int32_t y, uint32_t rgb) override;
    void ResetTextStyle() override;
    void WriteText(int32_t x, int32_t y, std::string_view text) override;
    // Onto the main window, through a device context of its own for the presentation.
    void PresentBuffer(RasterOp op, int32_t clientWidth, int32_t clientHeight) override;
    uint32_t OpenMusic(const char* file) override;
    void PlayMusicDevice(uint32_t deviceId) override;
    void CloseMusic(uint32_t deviceId) override;
    void PlayWave(const char* file) override;
    // Plays a WAV file and returns when it has finished.
    void PlayWaveToEnd(const char* file);
    void ShowVersionBox() override;
    void ShowAboutBox() override;
    // The modal new-high-score dialog, showing `shown` in its edit box, with the game's timer
    // stopped around it. It ends only through OK and returns the text typed by then.
    std::string AskHighScoreName(std::string_view shown);
    // The table in the program's folder.
    TableKeep HoldHighScoreTable() override;
    void ReleaseHighScoreTable() override;
    TableRead ReadHighScoreTable() override;
    TableKeep KeepHighScoreTable(std::span<const uint8_t, HIGH_SCORE_FILE_SIZE> bytes) override;
    // In a message box over the main window, once the message posted for it arrives.
    void TellProblem(std::string_view message) override;
    void ShowProblem();

    // The module instance, stored at class registration.
    HINSTANCE instance = nullptr;
    // The main window, stored when its creation message arrives.
    HWND mainWindow = nullptr;
    // Where the media and the table lie, with its trailing backslash; found on window creation.
    std::string programFolder;

  private:
    void PlaySoundFile(const char* file, bool synchronous);

    PixelBitmap atlas;
    BackBuffer backBuffer;
    TextStamps texts;
    // Whether the back buffer's text is white on a transparent background, as stamps are.
    bool textStyleSet = false;
    std::deque<std::string> problems;
    // Made once the program's folder is known.
    std::optional<store::TableFile> table;
    store::TableFile& Table();
};

} // namespace glomper::win32
