#pragma once

#include <windows.h>

namespace glomper::win32 {

// "IDD_HIGHSCORE": shows the name entered last; only OK ends it, storing what was typed.
INT_PTR CALLBACK HighScoreDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace glomper::win32
