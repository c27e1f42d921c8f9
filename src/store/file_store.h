#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/platform.h"
#include "store/file_calls.h"

namespace glomper::store {

// The high-score table as a file, the same for every program that keeps it on a disk.
class TableFile {
  public:
    explicit TableFile(std::string path) : path(std::move(path)) {}
    ~TableFile() { Release(); }
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    // Holding: a save holds the table against the other copies of the program from its read
    // to its replace, so that it puts its entry into the table as it is then and no copy loses
    // another's. Another copy's save is waited for, a few seconds at most. What earlier saves
    // left beside the table is tidied only under the hold, so that nothing of a save in
    // progress is ever removed; on a file system that keeps no locks nothing is held, and
    // nothing tidied.
    TableKeep Hold();
    void Release();

    // Reading: only a missing file means there is no table; one that is there but cannot be
    // read is a failure. When the table is missing, a complete new table left by a save cut
    // off before its replace stands in for it; under the hold, any other leftover of a save is
    // removed.
    TableRead Read();

    // Keeping: the bytes go to a temporary file beside the table, of a name no other save has
    // at the time, on the disk before it replaces the table in one step, and the folder's names
    // are synced after. The table is never emptied or removed first, and a leftover that is the
    // only copy of a table is put in its place before anything is written.
    TableKeep Keep(std::span<const uint8_t, HIGH_SCORE_FILE_SIZE> bytes);

    const std::string& Path() const { return path; }

  private:
    std::string path;
    FileLock hold;
};

// The names a save's temporary file may have beside a table, the first one that of saves which
// took no hold.
std::vector<std::string> TemporaryFilesOf(const std::string& path);

} // namespace glomper::store
