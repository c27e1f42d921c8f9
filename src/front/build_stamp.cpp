// Copied into the build and compiled again whenever any other part of the program changes, so
// the stamp is that of the program's build, not of this file's last change.
#include "front/build_stamp.h"

namespace glomper {

const char BUILD_DATE[] = __DATE__;
const char BUILD_TIME[] = __TIME__;

} // namespace glomper
