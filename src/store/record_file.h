#pragma once

#include <span>
#include <string>

#include "store/file_calls.h"

namespace glomper::store {

// The game's own records kept beside the table in files of their own (the rows' replays, a game
// to resume, a replay saved by the player): each written whole to a temporary file beside it and
// moved into place, so that a reader finds the old record or the new one, never a part.

// The whole file when it holds at most `limit` bytes; a larger one is a failure, unread.
FileBytes ReadRecordFile(const std::string& path, size_t limit);
FileResult KeepRecordFile(const std::string& path, std::span<const uint8_t> bytes);
// Moves a record that could not be used out of the way, under a name that says so, in place of
// any set aside before.
FileResult SetRecordAside(const std::string& path);
// The name a record set aside goes under.
std::string AsideFileOf(const std::string& path);

} // namespace glomper::store
