#pragma once

namespace glomper::win32 {

// The command line after the program name: a quoted name ends at its closing quote, a bare one at
// the first space; the spaces after it are skipped. An unclosed quote leaves the whole line.
char* SkipProgramName(char* commandLine);

} // namespace glomper::win32
