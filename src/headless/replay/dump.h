#pragma once

#include <string>

#include "headless/replay/session.h"

namespace glomper {

// The whole state as one line of JSON, with the texts and events since the previous dump;
// those two records are emptied.
std::string DumpState(ReplaySession& session);

} // namespace glomper
