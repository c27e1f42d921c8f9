// The game's machine on Windows, whole: the clock and the GDI frame, the MCI music and the
// PlaySoundA effects, the boxes and the name dialog, and the table in the program's folder.
#include "win32/windows_platform.h"

#include <mmsystem.h>

#include <string>

#include "core/entry_points.h"
#include "core/gfx/tiles.h"
#include "core/scores/high_score_table.h"
#include "front/box_texts.h"
#include "resource.h"
#include "texts.h"
#include "win32/system_multimedia.h"

namespace glomper::win32 {
namespace {

// Media are played only from files on a disk: a folder, a device or a pipe under the name could
// hold the game. A name that cannot be looked at goes to the system as ever, which has its own
// answer for a missing file.
bool IsNotADiskFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return true;
    }
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool disk = GetFileType(file) == FILE_TYPE_DISK;
    CloseHandle(file);
    return !disk;
}

constexpr const char* PROBLEM_CAPTION = "High Scores";

// What the dialog shows when it opens, and what was typed when OK ended it.
struct NameEntry {
    std::string shown;
    std::string typed;
};

// Only "&Okay" (or Enter) ends the box; its Cancel command, from Esc, is refused.
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// "IDD_HIGHSCORE": shows the name entered last; only OK ends it, storing what was typed.
INT_PTR CALLBACK HighScoreDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        SetDlgItemTextA(dialog, IDC_ENTRY_NAME,
                        reinterpret_cast<NameEntry*>(lParam)->shown.c_str());
        return TRUE;
    case WM_COMMAND:
        // The whole wParam: OK with notification 0. Cancel, Esc and the close box do nothing.
        if (wParam == IDOK) {
            auto* entry = reinterpret_cast<NameEntry*>(GetWindowLongPtrA(dialog, DWLP_USER));
            char typed[ENTRY_NAME_SIZE] = {};
            const UINT length =
                GetDlgItemTextA(dialog, IDC_ENTRY_NAME, typed, ENTRY_NAME_MAX_LENGTH + 1);
            entry->typed.assign(typed, length);
            EndDialog(dialog, 1);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

// ---- The clock and the frame

uint32_t WindowsPlatform::TickCount() {
    return GetTickCount();
}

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

void WindowsPlatform::WriteText(int32_t x, int32_t y, std::string_view text) {
    if (textStyleSet) {
        texts.Draw(backBuffer, x, y, text);
        return;
    }
    TextOutA(backBuffer.OpenAll().dc, x, y, text.data(), static_cast<int>(text.size()));
    GdiFlush();
}

void WindowsPlatform::PresentBuffer(RasterOp op, int32_t clientWidth, int32_t clientHeight) {
    const PixelBitmap& frame = backBuffer.Settled();
    HDC windowDC = GetDC(mainWindow);
    StretchBlt(windowDC, 0, 0, clientWidth, clientHeight, frame.dc, 0, 0, frame.width, frame.height,
               op == RASTER_COPY ? SRCCOPY : BLACKNESS);
    ReleaseDC(mainWindow, windowDC);
}

// ---- The music and the sound effects

uint32_t WindowsPlatform::OpenMusic(const char* file) {
    const std::string path = programFolder + file;
    if (IsNotADiskFile(path)) {
        return 0;
    }
    MCI_OPEN_PARMSA open{};
    open.lpstrDeviceType = "sequencer";
    open.lpstrElementName = path.c_str();
    const auto send = Multimedia().sendCommand;
    if (send == nullptr || send(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT,
                                reinterpret_cast<DWORD_PTR>(&open)) != 0) {
        return 0;
    }
    return open.wDeviceID;
}

void WindowsPlatform::PlayMusicDevice(uint32_t deviceId) {
    // The end of the piece comes back to the main window as MM_MCINOTIFY.
    MCI_PLAY_PARMS play{};
    play.dwCallback = reinterpret_cast<DWORD_PTR>(mainWindow);
    if (const auto send = Multimedia().sendCommand) {
        send(deviceId, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play));
    }
}

void WindowsPlatform::CloseMusic(uint32_t deviceId) {
    if (const auto send = Multimedia().sendCommand) {
        send(deviceId, MCI_STOP, 0, 0);
        send(deviceId, MCI_CLOSE, 0, 0);
    }
}

void WindowsPlatform::PlayWave(const char* file) {
    PlaySoundFile(file, false);
}

void WindowsPlatform::PlayWaveToEnd(const char* file) {
    PlaySoundFile(file, true);
}

void WindowsPlatform::PlaySoundFile(const char* file, bool synchronous) {
    const std::string path = programFolder + file;
    const auto play = Multimedia().playSound;
    if (play == nullptr || IsNotADiskFile(path)) {
        return;
    }
    play(path.c_str(), nullptr, synchronous ? SND_FILENAME : SND_FILENAME | SND_ASYNC);
}

// ---- The boxes and the name dialog

void WindowsPlatform::ShowVersionBox() {
    const std::string text = WindowsVersionText();
    MessageBoxA(mainWindow, text.c_str(), TEXT_VERSION_CAPTION, MB_ICONINFORMATION | MB_OK);
}

void WindowsPlatform::ShowAboutBox() {
    DialogBoxParamA(instance, "IDD_ABOUT", mainWindow, AboutDialogProc, 0);
}

// The timer stops around the dialog so that no tick runs inside its modal loop.
std::string WindowsPlatform::AskHighScoreName(std::string_view shown) {
    NameEntry entry{std::string(shown), {}};
    KillTimer(mainWindow, GAME_TIMER_ID);
    DialogBoxParamA(instance, "IDD_HIGHSCORE", mainWindow, HighScoreDialogProc,
                    reinterpret_cast<LPARAM>(&entry));
    SetTimer(mainWindow, GAME_TIMER_ID, TICK_PERIOD_MS, nullptr);
    return entry.typed;
}

// ---- The table and its problems

store::TableFile& WindowsPlatform::Table() {
    if (!table) {
        table.emplace(programFolder + HIGH_SCORE_FILE);
    }
    return *table;
}

TableKeep WindowsPlatform::HoldHighScoreTable() {
    return Table().Hold();
}

void WindowsPlatform::ReleaseHighScoreTable() {
    Table().Release();
}

TableRead WindowsPlatform::ReadHighScoreTable() {
    return Table().Read();
}

TableKeep
WindowsPlatform::KeepHighScoreTable(std::span<const uint8_t, HIGH_SCORE_FILE_SIZE> bytes) {
    return Table().Keep(bytes);
}

// Told from the window's own message, not from inside the tick or the window's creation that
// found it: the box's message loop then runs ticks beneath it as under the other boxes.
void WindowsPlatform::TellProblem(std::string_view message) {
    problems.emplace_back(message);
    PostMessageA(mainWindow, WM_SHOW_PROBLEM, 0, 0);
}

void WindowsPlatform::ShowProblem() {
    if (problems.empty()) {
        return;
    }
    const std::string message = problems.front();
    problems.pop_front();
    MessageBoxA(mainWindow, message.c_str(), PROBLEM_CAPTION, MB_ICONWARNING | MB_OK);
}

} // namespace glomper::win32
