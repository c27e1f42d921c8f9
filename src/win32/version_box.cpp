#include "win32/windows_platform.h"

namespace glomper::win32 {

// __DATE__ is "Mmm dd yyyy" with a space before a single-digit day, __TIME__ "hh:mm:ss": the build
// stamp exactly as the box shows it, fixed when this file is compiled.
constexpr const char VERSION_TEXT[] = "A Glomper Clone for Windows\n"
                                      "Compiled on " __DATE__ " at " __TIME__;

void WindowsPlatform::ShowVersionBox() {
    MessageBoxA(mainWindow, VERSION_TEXT, "Version Details", MB_ICONINFORMATION | MB_OK);
}

} // namespace glomper::win32
