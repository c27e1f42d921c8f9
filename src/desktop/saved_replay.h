#pragma once

#include <ctime>
#include <string>

#include "core/state/replay.h"

namespace glomper::desktop {

struct SavedReplay {
    // Where it went, or empty when it could not be saved, with `error` saying why.
    std::string path;
    std::string error;
};

// The name a replay is saved under in `folder`: its score and the local time `when`, and a
// number after them when a file of that name is already there, which is never replaced.
std::string SavedReplayName(const std::string& folder, uint32_t score, std::time_t when);

// Saves a replay as a file of its own in `folder`, whole or not at all, through the store that
// keeps the table, which follows no link.
SavedReplay SaveReplay(const std::string& folder, const Replay& replay);

} // namespace glomper::desktop
