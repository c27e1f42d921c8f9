#include "win32/window_proc.h"

#include <mmsystem.h>

#include "core/entry_points.h"
#include "resource.h"
#include "win32/program_folder.h"
#include "win32/shell.h"
#include "win32/window_size.h"

namespace glomper::win32 {
namespace {

// Runs a step of the game with its presentations going to `dc`.
template <typename Step> void DrawingOn(HDC dc, Step step) {
    Shell& shell = TheShell();
    HDC previous = shell.platform.SwapTarget(dc);
    step(shell.game, shell.platform);
    shell.platform.SwapTarget(previous);
}

// Runs a step of the game on the window's own device context, held for the step only.
template <typename Step> void DrawingOnWindow(HWND window, Step step) {
    HDC dc = GetDC(window);
    DrawingOn(dc, step);
    ReleaseDC(window, dc);
}

void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    // Always the whole client area, whatever the update region.
    DrawingOn(dc, PaintClient);
    EndPaint(window, &paint);
}

void RunCommand(HWND window, WORD command) {
    CommandOutcome outcome = COMMAND_CONTINUE;
    DrawingOnWindow(window, [&](Game& game, Platform& platform) {
        outcome = RunMenuCommand(game, platform, command);
    });
    if (outcome == COMMAND_EXIT) {
        SendMessageA(window, WM_CLOSE, 0, 0);
    }
}

} // namespace

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Game& game = TheShell().game;
    switch (message) {
    case WM_CREATE:
        MakeProgramFolderCurrent(TheShell().platform.instance);
        DrawingOnWindow(window, InitGame);
        // Before the window is first shown, so no frame is ever stretched by a pixel or two.
        FitClientArea(window, game.clientSize);
        return 0;
    case WM_DESTROY:
        KillTimer(window, GAME_TIMER_ID);
        PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        ClientResized(game, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_ACTIVATEAPP:
        ActivationChanged(game, static_cast<uint32_t>(wParam));
        return 0;
    case WM_KEYDOWN:
        KeyDown(game, static_cast<int32_t>(wParam));
        return 0;
    case WM_COMMAND:
        // Unknown commands are answered too, and not passed on.
        RunCommand(window, LOWORD(wParam));
        return 0;
    case WM_INITMENU:
        return 0;
    case WM_TIMER:
        DrawingOnWindow(window, GameTick);
        return 0;
    case MM_MCINOTIFY:
        MusicEnded(game);
        return DefWindowProcA(window, message, wParam, lParam);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace glomper::win32
