#include "win32/window_proc.h"

#include <mmsystem.h>

#include "core/entry_points.h"
#include "win32/program_folder.h"
#include "win32/shell.h"
#include "win32/waits.h"
#include "win32/window_size.h"

namespace glomper::win32 {
namespace {

LRESULT OnCreate(HWND window) {
    Shell& shell = TheShell();
    shell.platform.mainWindow = window;
    shell.platform.programFolder = ProgramFolder(shell.platform.instance);
    InitGame(shell.game, shell.platform);
    // Before the window is first shown, so that no frame is stretched by a pixel or two.
    FitClientArea(window, shell.game.clientSize);
    return 0;
}

LRESULT OnDestroy(HWND window) {
    KillTimer(window, GAME_TIMER_ID);
    PostQuitMessage(0);
    return 0;
}

LRESULT OnSize(LPARAM lParam) {
    ClientResized(TheShell().game, LOWORD(lParam), HIWORD(lParam));
    return 0;
}

// The presentation takes a device context of its own; BeginPaint and EndPaint validate the
// update region, also for a paint that arrives inside the name dialog's modal loop.
LRESULT OnPaint(HWND window) {
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    PaintClient(TheShell().game, TheShell().platform);
    EndPaint(window, &paint);
    return 0;
}

LRESULT OnActivateApp(WPARAM wParam) {
    ActivationChanged(TheShell().game, static_cast<uint32_t>(wParam));
    return 0;
}

LRESULT OnKeyDown(WPARAM wParam) {
    KeyDown(TheShell().game, static_cast<int32_t>(wParam));
    return 0;
}

// Unknown commands are answered too, and not passed on.
LRESULT OnCommand(HWND window, WPARAM wParam) {
    if (RunMenuCommand(TheShell().game, TheShell().platform, LOWORD(wParam)) == COMMAND_EXIT) {
        SendMessageA(window, WM_CLOSE, 0, 0);
    }
    return 0;
}

LRESULT OnTimer() {
    SettleWaits(TheShell(), GameTick(TheShell().game, TheShell().platform));
    return 0;
}

// Handled, and passed on as well.
LRESULT OnMciNotify(HWND window, WPARAM wParam, LPARAM lParam) {
    MusicEnded(TheShell().game);
    return DefWindowProcA(window, MM_MCINOTIFY, wParam, lParam);
}

LRESULT OnShowProblem() {
    TheShell().platform.ShowProblem();
    return 0;
}

} // namespace

// clang-format off
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:       return OnCreate(window);
    case WM_DESTROY:      return OnDestroy(window);
    case WM_SIZE:         return OnSize(lParam);
    case WM_PAINT:        return OnPaint(window);
    case WM_ACTIVATEAPP:  return OnActivateApp(wParam);
    case WM_KEYDOWN:      return OnKeyDown(wParam);
    case WM_COMMAND:      return OnCommand(window, wParam);
    case WM_INITMENU:     return 0;
    case WM_TIMER:        return OnTimer();
    case MM_MCINOTIFY:    return OnMciNotify(window, wParam, lParam);
    case WM_SHOW_PROBLEM: return OnShowProblem();
    default:              return DefWindowProcA(window, message, wParam, lParam);
    }
}
// clang-format on

} // namespace glomper::win32
