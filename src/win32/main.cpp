// The process entry: skips the program name and hands over to WinMain, whose result ends the
// process. MinGW's runtime calls main in a GUI program too; MSVC links it with the
// mainCRTStartup entry.
#include <windows.h>

#include "win32/command_line.h"
#include "win32/system_multimedia.h"

int main() {
    glomper::win32::LoadLibrariesFromTheSystemFolderOnly();
    return WinMain(GetModuleHandleA(nullptr), nullptr,
                   glomper::win32::SkipProgramName(GetCommandLineA()), SW_SHOWNORMAL);
}
