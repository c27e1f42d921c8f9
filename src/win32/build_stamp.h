#pragma once

namespace glomper::win32 {

// When the program was built: "Mmm dd yyyy" with a space before a single-digit day, and
// "hh:mm:ss". The file that defines them is compiled anew whenever the program is linked anew.
extern const char BUILD_DATE[];
extern const char BUILD_TIME[];

} // namespace glomper::win32
