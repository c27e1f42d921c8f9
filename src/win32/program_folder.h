#pragma once

#include <windows.h>

namespace glomper::win32 {

// Cuts a module path just after its last backslash, so the folder keeps its trailing backslash.
// A path without a backslash is left as it is and gives false.
bool CutToFolder(char* path);

// Makes the folder of the module the current directory, so files opened by bare name are found
// beside the program whatever directory it was started from.
void MakeProgramFolderCurrent(HINSTANCE instance);

} // namespace glomper::win32
