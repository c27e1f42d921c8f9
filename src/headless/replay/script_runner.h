#pragma once

#include <iosfwd>
#include <string>

#include "headless/replay/session.h"

namespace glomper {

enum RunResult { RUN_FINISHED, RUN_EXITED, RUN_BAD_LINE, RUN_FAILED };

// Runs a script line by line against the session, dumps going to `out`. A line that cannot be
// understood stops the run with RUN_BAD_LINE and `error` naming its number and text.
RunResult RunScript(std::istream& script, std::ostream& out, ReplaySession& session,
                    std::string& error);

} // namespace glomper
