#pragma once

#include <string>

#include "headless/replay/session.h"

namespace glomper {

// The script lines that move a game in and out of files: `replay save|play FILE` and
// `resume save|load FILE`. Each returns false with `problem` saying why it could not.

// The replay of the game that ended last.
bool SaveReplayFile(ReplaySession& session, const std::string& path, std::string& problem);
// Plays a replay file's game in the session, which is left where that game ended, its clock at
// the game's last reading; a replay that does not reach what it claims fails.
bool PlayReplayFile(ReplaySession& session, const std::string& path, std::string& problem);
// The game in progress kept as a resume record, and a kept one taken up with the clock where it
// was.
bool KeepResumeFile(ReplaySession& session, const std::string& path, std::string& problem);
bool LoadResumeFile(ReplaySession& session, const std::string& path, std::string& problem);

} // namespace glomper
