#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The few file-system calls the table's store makes, one version for POSIX systems and one for
// Windows. Each failure carries the system's own words for it.
namespace glomper::store {

enum FileOutcome { FILE_DONE, FILE_MISSING, FILE_FAILED, FILE_TAKEN };

struct FileResult {
    FileOutcome outcome = FILE_DONE;
    std::string error;
};

struct FileBytes {
    FileOutcome outcome = FILE_DONE;
    std::vector<uint8_t> bytes;
    std::string error;
};

struct FileKind {
    FileOutcome outcome = FILE_DONE;
    bool regular = false;
    uint64_t size = 0;
    std::string error;
};

// A hold on the table beside `path` against the other copies of the program; FILE_MISSING when
// the file system there keeps no locks at all.
struct FileLock {
    FileOutcome outcome = FILE_MISSING;
    intptr_t handle = -1;
    std::string error;
};

// Waits at most `waitMs` for the table's lock; FILE_TAKEN when another copy still holds it.
FileLock LockTableOf(const std::string& path, uint32_t waitMs);
void Unlock(FileLock& lock);

// What is at `path`, without following a final link.
FileKind LookAt(const std::string& path);
// At most `limit` bytes from the start of a regular file; anything else there is a failure.
FileBytes ReadFileStart(const std::string& path, size_t limit);
// Creates the file, which must not exist yet (FILE_TAKEN when it does), writes all of `bytes`, and
// has them on the disk before closing.
FileResult WriteFileDurably(const std::string& path, std::span<const uint8_t> bytes);
// Puts `from` in the place of `to` in one step, replacing what was there.
FileResult MoveIntoPlace(const std::string& from, const std::string& to);
// Has the names in the folder holding `path` on the disk, so a replace survives a power cut.
FileResult SyncFolderOf(const std::string& path);
FileResult RemoveFile(const std::string& path);

} // namespace glomper::store
