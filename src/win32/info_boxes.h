#pragma once

#include <windows.h>

namespace glomper::win32 {

// "IDD_ABOUT": only "&Okay" (or Enter) ends it.
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace glomper::win32
