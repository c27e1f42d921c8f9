#pragma once

namespace glomper {

// When the program was built: "Mmm dd yyyy" with a space before a single-digit day, and
// "hh:mm:ss". The file that defines them is compiled anew whenever the program is linked anew
// (glomper_add_build_stamp in this folder's CMakeLists.txt).
extern const char BUILD_DATE[];
extern const char BUILD_TIME[];

} // namespace glomper
