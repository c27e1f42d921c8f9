#pragma once

#include <iosfwd>
#include <string>

#include "headless/replay/session.h"

namespace glomper {

enum RunResult { RUN_FINISHED, RUN_EXITED, RUN_BAD_LINE, RUN_FAILED };

// Runs a script line by line against the session, dumps going to `out`. A line that cannot be
// understood stops the run with RUN_BAD_LINE, a step that fails with RUN_FAILED, each with
// `error` naming the line by number and text; `command exit` ends it with RUN_EXITED.
RunResult RunScript(std::istream& script, std::ostream& out, ReplaySession& session,
                    std::string& error);

// The program's exit code for a result: 0 for a finished or exited run, 1 for a failed step,
// 2 for a line that cannot be understood.
int ExitCodeOf(RunResult result);

} // namespace glomper
