/*
 * Shows the Windows version text in a modal box; the call returns when the user closes it.
 */
#include "front/box_texts.h"
#include "texts.h"
#include "win32/windows_platform.h"

namespace glomper::win32 {

void WindowsPlatform::ShowVersionBox() {
    const std::string text = WindowsVersionText();
    MessageBoxA(mainWindow, text.c_str(), TEXT_VERSION_CAPTION, MB_ICONINFORMATION | MB_OK);
}

} // namespace glomper::win32
