#include "win32/command_line.h"

#include <cstring>

namespace glomper::win32 {

char* SkipProgramName(char* commandLine) {
    char* rest = commandLine;
    if (*rest == '"') {
        char* closing = std::strchr(rest + 1, '"');
        if (closing == nullptr) {
            return commandLine;
        }
        rest = closing + 1;
    } else {
        while (*rest != '\0' && *rest != ' ') {
            ++rest;
        }
    }
    // Only the space counts as a blank here, not the tab.
    while (*rest == ' ') {
        ++rest;
    }
    return rest;
}

} // namespace glomper::win32
