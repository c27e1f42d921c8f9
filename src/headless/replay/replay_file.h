#pragma once

#include <optional>
#include <string>

#include "core/state/replay.h"

namespace glomper {

// A replay from a file; `error` says why there is none, naming the file.
std::optional<Replay> ReadReplayFile(const std::string& path, std::string& error);
// Writes a replay to a file, whole or not at all; false with `error` when it could not.
bool WriteReplayFile(const std::string& path, const Replay& replay, std::string& error);

} // namespace glomper
