/*
 * Shows the build's date and time in a message box; snprintf cuts the text to fit its buffer.
 */
#include <cstdio>

#include "win32/build_stamp.h"
#include "win32/windows_platform.h"

namespace glomper::win32 {

void WindowsPlatform::ShowVersionBox() {
    char text[80] = {};
    std::snprintf(text, sizeof text, "A Glomper Clone for Windows\nCompiled on %s at %s",
                  BUILD_DATE, BUILD_TIME);
    MessageBoxA(mainWindow, text, "Version Details", MB_ICONINFORMATION | MB_OK);
}

} // namespace glomper::win32
