// The idle peer of glomper.exe: a window whose game timer only stretches a black 400 by 420
// memory bitmap onto the client area, once a tick. What glomper.exe costs beyond this is the
// cost of its own drawing.
#include <windows.h>

#include "core/entry_points.h"
#include "core/gfx/presentation.h"

namespace {

// Shows one black picture, copied to the window by both the timer and paint messages. Creating the
// window runs OnCreate, which prepares the memory DC that Present reads, so the picture exists
// before the first paint or tick. Size messages update the client width and height that the next
// Present stretches to.
constexpr const char* WINDOW_CLASS = "BAREWINDOWCLASS";
constexpr DWORD WINDOW_STYLE = WS_OVERLAPPEDWINDOW | WS_VISIBLE;

HDC memoryDC = nullptr;
int clientWidth = glomper::BACK_BUFFER_WIDTH;
int clientHeight = glomper::BACK_BUFFER_HEIGHT;

void Present(HDC dc) {
    StretchBlt(dc, 0, 0, clientWidth, clientHeight, memoryDC, 0, 0, glomper::BACK_BUFFER_WIDTH,
               glomper::BACK_BUFFER_HEIGHT, SRCCOPY);
}

void OnCreate(HWND window) {
    HDC dc = GetDC(window);
    memoryDC = CreateCompatibleDC(dc);
    // The bitmap is made from the window's DC because a new memory DC holds a 1 by 1 monochrome
    // bitmap, and one compatible with that would be monochrome too.
    SelectObject(memoryDC, CreateCompatibleBitmap(dc, glomper::BACK_BUFFER_WIDTH,
                                                  glomper::BACK_BUFFER_HEIGHT));
    // BLACKNESS reads no source, so the source DC may be null.
    BitBlt(memoryDC, 0, 0, glomper::BACK_BUFFER_WIDTH, glomper::BACK_BUFFER_HEIGHT, nullptr, 0, 0,
           BLACKNESS);
    ReleaseDC(window, dc);
}

void OnTimer(HWND window) {
    HDC dc = GetDC(window);
    Present(dc);
    ReleaseDC(window, dc);
}

void OnPaint(HWND window) {
    PAINTSTRUCT paint;
    // BeginPaint also validates the update region; without it Windows would keep sending WM_PAINT.
    Present(BeginPaint(window, &paint));
    EndPaint(window, &paint);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreate(window);
        return 0;
    case WM_SIZE:
        clientWidth = LOWORD(lParam);
        clientHeight = HIWORD(lParam);
        return 0;
    case WM_TIMER:
        OnTimer(window);
        return 0;
    case WM_PAINT:
        OnPaint(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

int main() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.style = CS_BYTEALIGNWINDOW | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = WINDOW_CLASS;
    if (RegisterClassA(&windowClass) == 0) {
        return 1;
    }
    // Grows the wanted client area by the frame and caption. Left and top become negative, so the
    // window's size is right minus left and bottom minus top.
    RECT outer{0, 0, glomper::BACK_BUFFER_WIDTH, glomper::BACK_BUFFER_HEIGHT};
    AdjustWindowRectEx(&outer, WINDOW_STYLE, FALSE, 0);
    HWND window = CreateWindowExA(0, WINDOW_CLASS, "Bare window", WINDOW_STYLE, 100, 50,
                                  outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                  nullptr, instance, nullptr);
    if (window == nullptr) {
        return 1;
    }
    SetTimer(window, 1, glomper::TICK_PERIOD_MS, nullptr);
    MSG message{};
    // GetMessageA gives 0 for WM_QUIT and -1 on an error, and both end the loop.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
