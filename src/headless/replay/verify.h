#pragma once

#include <iosfwd>
#include <string>

namespace glomper {

// glomper-replay --verify: plays a replay file as fast as it goes and prints what it reaches, a
// line a value. Returns the exit code: 0 when the game reaches all the replay claims, 1 when it
// does not or the file is no replay this program reads.
int VerifyReplayFile(const std::string& path, std::ostream& out, std::ostream& errors);

} // namespace glomper
