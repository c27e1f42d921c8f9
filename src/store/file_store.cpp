#include "store/file_store.h"

#include "store/file_calls.h"

namespace glomper::store {
namespace {

std::string Reason(const std::string& path, const std::string& error) {
    return path + ": " + error;
}

// A leftover of a save is a stand-in for a missing table only when it is a whole one.
bool IsWholeTable(const FileKind& kind) {
    return kind.outcome == FILE_DONE && kind.regular && kind.size == HIGH_SCORE_FILE_SIZE;
}

// What the leftover of a save holds when the table itself is missing.
TableRead ReadLeftover(const std::string& temporary) {
    const FileKind kind = LookAt(temporary);
    if (kind.outcome == FILE_MISSING) {
        return {TABLE_READ_NONE, {}, {}};
    }
    // It may be the only copy of a table: unseen, it is kept, and so is everything else.
    if (kind.outcome == FILE_FAILED) {
        return {TABLE_READ_FAILED, {}, Reason(temporary, kind.error)};
    }
    if (!IsWholeTable(kind)) {
        if (kind.regular) {
            RemoveFile(temporary);
        }
        return {TABLE_READ_NONE, {}, {}};
    }
    const FileBytes read = ReadFileStart(temporary, HIGH_SCORE_FILE_SIZE);
    switch (read.outcome) {
    case FILE_DONE:
        return read.bytes.size() == HIGH_SCORE_FILE_SIZE
                   ? TableRead{TABLE_READ_DONE, read.bytes, {}}
                   : TableRead{TABLE_READ_NONE, {}, {}};
    case FILE_MISSING:
        return {TABLE_READ_NONE, {}, {}};
    case FILE_FAILED:
        break;
    }
    return {TABLE_READ_FAILED, {}, Reason(temporary, read.error)};
}

// Before a save writes its temporary file: a whole leftover with no table is the only copy of a
// table, so it takes the table's place first, and while the table cannot be looked at a whole
// leftover is kept as it is. False, with the reason, when the save must not go on.
bool SettleLeftover(const std::string& path, const std::string& temporary, std::string& reason) {
    const FileKind leftover = LookAt(temporary);
    if (leftover.outcome == FILE_FAILED) {
        reason = Reason(temporary, leftover.error);
        return false;
    }
    if (!IsWholeTable(leftover)) {
        return true;
    }
    const FileKind table = LookAt(path);
    if (table.outcome == FILE_DONE) {
        return true;
    }
    if (table.outcome == FILE_FAILED) {
        reason = Reason(path, table.error);
        return false;
    }
    const FileResult moved = MoveIntoPlace(temporary, path);
    if (moved.outcome != FILE_DONE) {
        reason = Reason(temporary, moved.error);
        return false;
    }
    return true;
}

} // namespace

std::string TemporaryFileOf(const std::string& path) {
    return path + ".new";
}

TableRead ReadTableFile(const std::string& path) {
    const std::string temporary = TemporaryFileOf(path);
    const FileBytes read = ReadFileStart(path, HIGH_SCORE_FILE_SIZE);
    switch (read.outcome) {
    case FILE_MISSING:
        return ReadLeftover(temporary);
    case FILE_FAILED:
        return {TABLE_READ_FAILED, {}, Reason(path, read.error)};
    case FILE_DONE:
        break;
    }
    if (LookAt(temporary).regular) {
        RemoveFile(temporary);
    }
    return {TABLE_READ_DONE, read.bytes, {}};
}

TableKeep KeepTableFile(const std::string& path,
                        std::span<const uint8_t, HIGH_SCORE_FILE_SIZE> bytes) {
    const std::string temporary = TemporaryFileOf(path);
    std::string reason;
    if (!SettleLeftover(path, temporary, reason)) {
        return {false, reason};
    }
    // What is left under the temporary name is no table now: it goes, so the new file is made
    // afresh and nothing is written through a link or into a file that something else holds.
    const FileResult cleared = RemoveFile(temporary);
    if (cleared.outcome == FILE_FAILED) {
        return {false, Reason(temporary, cleared.error)};
    }
    const FileResult written = WriteFileDurably(temporary, bytes);
    if (written.outcome != FILE_DONE) {
        RemoveFile(temporary);
        return {false, Reason(temporary, written.error)};
    }
    const FileResult replaced = MoveIntoPlace(temporary, path);
    if (replaced.outcome != FILE_DONE) {
        RemoveFile(temporary);
        return {false, Reason(path, replaced.error)};
    }
    const FileResult synced = SyncFolderOf(path);
    if (synced.outcome != FILE_DONE) {
        return {false, Reason(path, synced.error)};
    }
    return {true, {}};
}

} // namespace glomper::store
