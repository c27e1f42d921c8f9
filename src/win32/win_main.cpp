// The program's start: the window class, the main window, the timer, the accelerators and the
// message loop.
#include <windows.h>

#include "core/entry_points.h"
#include "resource.h"
#include "win32/shell.h"
#include "win32/window_proc.h"
#include "win32/window_size.h"

using namespace glomper::win32;

namespace {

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
