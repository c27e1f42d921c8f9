// The Windows program: the process's entry, the window class and the main window, its
// procedure with a handler for each message, the game's timer and the waits it settles, and the
// message loop. The game and its platform are the one Shell of the process.
#include <windows.h>

#include <mmsystem.h>

#include "core/entry_points.h"
#include "resource.h"
#include "win32/command_line.h"
#include "win32/program_folder.h"
#include "win32/system_multimedia.h"
#include "win32/window_size.h"
#include "win32/windows_platform.h"

namespace glomper::win32 {
namespace {

// The process-wide state of the Windows program: the one game and the machine it runs on.
struct Shell {
    Game game;
    WindowsPlatform platform;
};

// The window procedure has a fixed signature; it reaches the shell through here (the dialogs get
// what they need through their creation parameter).
Shell& TheShell() {
    static Shell shell;
    return shell;
}

// Settles what the game waits for, and every wait after it, inside the message that started
// it, holding the thread as a Windows program does: a blocking sleep, the sound played
// synchronously, the modal name dialog. Messages that come meanwhile wait in the queue and are
// handled after, in their order; the timer keeps no more than one tick waiting.
void SettleWaits(Shell& shell, Wait wait) {
    while (wait.kind != WAIT_NONE) {
        switch (wait.kind) {
        case WAIT_TIME:
            Sleep(wait.ms);
            wait = Resume(shell.game, shell.platform);
            break;
        case WAIT_SOUND:
            shell.platform.PlayWaveToEnd(wait.sound);
            wait = Resume(shell.game, shell.platform);
            break;
        case WAIT_NAME: {
            const std::string typed = shell.platform.AskHighScoreName(wait.shown);
            wait = NameEntered(shell.game, shell.platform, typed);
            break;
        }
        case WAIT_NONE:
            break;
        }
    }
}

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

constexpr const char* WINDOW_CLASS = "GLOMPERCLASS";

bool RegisterWindowClass(HINSTANCE instance) {
    WNDCLASSA windowClass{};
    windowClass.style = CS_BYTEALIGNWINDOW | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, "MAINICON");
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszMenuName = "IDR_MENU1";
    windowClass.lpszClassName = WINDOW_CLASS;
    return RegisterClassA(&windowClass) != 0;
}

} // namespace
} // namespace glomper::win32

using namespace glomper::win32;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int) {
    Shell& shell = TheShell();
    if (previous == nullptr) {
        if (!RegisterWindowClass(instance)) {
            return 0;
        }
        shell.platform.instance = instance;
    }
    const SIZE outer = OuterWindowSize(shell.game.clientSize);
    // WM_CREATE runs inside this call; it stores the handle for the platform.
    HWND window =
        CreateWindowExA(0, WINDOW_CLASS, glomper::WINDOW_CAPTION, WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        100, 50, outer.cx, outer.cy, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        return 0;
    }
    SetTimer(window, GAME_TIMER_ID, glomper::TICK_PERIOD_MS, nullptr);
    HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(ACCELERATORS_MAIN));
    ShowWindow(window, SW_SHOW);

    MSG message{};
    // -1, an error, keeps the loop going like any non-zero value.
    while (GetMessageA(&message, nullptr, 0, 0) != 0) {
        if (TranslateAcceleratorA(message.hwnd, accelerators, &message) == 0) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

// The process entry: skips the program name and hands over to WinMain, whose result ends the
// process. MinGW's runtime calls main in a GUI program too; MSVC links it with the
// mainCRTStartup entry.
int main() {
    LoadLibrariesFromTheSystemFolderOnly();
    return WinMain(GetModuleHandleA(nullptr), nullptr, SkipProgramName(GetCommandLineA()),
                   SW_SHOWNORMAL);
}
