#pragma once

#include <windows.h>

namespace glomper::win32 {

// The main window's procedure: the only way into the game.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace glomper::win32
