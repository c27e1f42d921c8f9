#pragma once

#include <span>
#include <string>

#include "core/platform.h"

namespace glomper::store {

// The high-score table as a file, the same for every program that keeps it on a disk.
//
// Reading: only a missing file means there is no table; one that is there but cannot be read
// is a failure. When the table is missing, a complete new table left by a save cut off before
// its replace stands in for it; any other leftover of a save is removed.
TableRead ReadTableFile(const std::string& path);

// Keeping: the bytes go to a temporary file beside the table, on the disk before it replaces the
// table in one step, and the folder's names are synced after. The table is never emptied or
// removed first, and a leftover that is the only copy of a table is put in its place before
// anything is written.
TableKeep KeepTableFile(const std::string& path,
                        std::span<const uint8_t, HIGH_SCORE_FILE_SIZE> bytes);

// The temporary file beside a table.
std::string TemporaryFileOf(const std::string& path);

} // namespace glomper::store
