/*
 * Finds a module's folder by cutting its path in place after the last backslash.
 */
#include "win32/program_folder.h"

#include <cstring>

namespace glomper::win32 {

bool CutToFolder(char* path) {
    char* cursor = path + std::strlen(path);
    while (cursor != path && *cursor != '\\') {
        --cursor;
    }
    // The scan also stops at the first character, which may or may not be a backslash.
    if (*cursor != '\\') {
        return false;
    }
    cursor[1] = '\0';
    return true;
}

std::string ProgramFolder(HINSTANCE instance) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(instance, path, MAX_PATH);
    return CutToFolder(path) ? path : "";
}

} // namespace glomper::win32
