#pragma once

#include <windows.h>

namespace glomper::win32 {

// The message box with the date and time the program was built.
void ShowVersionBox(HWND owner);

// The modal "IDD_ABOUT" dialog.
void ShowAboutBox(HWND owner);
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace glomper::win32
