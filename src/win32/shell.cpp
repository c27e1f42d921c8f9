/*
 * Holds the one shell, built on the first call.
 */
#include "win32/shell.h"

namespace glomper::win32 {

Shell& TheShell() {
    static Shell shell;
    return shell;
}

} // namespace glomper::win32
