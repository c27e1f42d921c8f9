#include "win32/info_boxes.h"
#include "win32/windows_platform.h"

namespace glomper::win32 {

void WindowsPlatform::ShowAboutBox() {
    DialogBoxParamA(instance, "IDD_ABOUT", mainWindow, AboutDialogProc, 0);
}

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

} // namespace glomper::win32
