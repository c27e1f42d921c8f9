#pragma once

#include <windows.h>

#include <string>

namespace glomper::win32 {

// Cuts a module path just after its last backslash, so the folder keeps its trailing backslash.
// A path without a backslash is left as it is and gives false.
bool CutToFolder(char* path);

// The folder of the module with its trailing backslash, where the media and the high-score file
// lie whatever directory the program was started from; empty when the path has no folder.
std::string ProgramFolder(HINSTANCE instance);

} // namespace glomper::win32
