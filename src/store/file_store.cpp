#include "store/file_store.h"

namespace glomper::store {
namespace {

// How many saves may be writing beside one table at once, each under its own name.
constexpr int TEMPORARY_NAMES = 4;

// How long a save waits for another copy's save to be done with the table.
constexpr uint32_t HOLD_WAIT_MS = 5000;

std::string Reason(const std::string& path, const std::string& error) {
    return path + ": " + error;
}

bool Tidies(const FileLock& hold) {
    return hold.outcome == FILE_DONE;
}

// A leftover of a save is a stand-in for a missing table only when it is a whole one.
bool IsWholeTable(const FileKind& kind) {
    return kind.outcome == FILE_DONE && kind.regular && kind.size == HIGH_SCORE_FILE_SIZE;
}

// What the leftovers of saves hold when the table itself is missing: the first whole one.
TableRead ReadLeftovers(const std::string& path, bool tidy) {
    for (const std::string& temporary : TemporaryFilesOf(path)) {
        const FileKind kind = LookAt(temporary);
        if (kind.outcome == FILE_MISSING) {
            continue;
        }
        // It may be the only copy of a table: unseen, it is kept, and so is everything else.
        if (kind.outcome == FILE_FAILED) {
            return {TABLE_READ_FAILED, {}, Reason(temporary, kind.error)};
        }
        if (!IsWholeTable(kind)) {
            if (kind.regular && tidy) {
                RemoveFile(temporary);
            }
            continue;
        }
        const FileBytes read = ReadFileStart(temporary, HIGH_SCORE_FILE_SIZE);
        if (read.outcome == FILE_FAILED) {
            return {TABLE_READ_FAILED, {}, Reason(temporary, read.error)};
        }
        if (read.outcome == FILE_DONE && read.bytes.size() == HIGH_SCORE_FILE_SIZE) {
            return {TABLE_READ_DONE, read.bytes, {}};
        }
    }
    return {TABLE_READ_NONE, {}, {}};
}

// Before a save writes its temporary file: a whole leftover with no table is the only copy of a
// table, so it takes the table's place first, and while the table or a leftover cannot be
// looked at everything is kept as it is. Whatever else is under those names goes where it can;
// what cannot go holds nothing up, as the save writes under a name that is free.
bool SettleLeftovers(const std::string& path, std::string& reason) {
    for (const std::string& temporary : TemporaryFilesOf(path)) {
        const FileKind leftover = LookAt(temporary);
        if (leftover.outcome == FILE_FAILED) {
            reason = Reason(temporary, leftover.error);
            return false;
        }
        if (leftover.outcome == FILE_MISSING) {
            continue;
        }
        const FileKind table = LookAt(path);
        if (table.outcome == FILE_FAILED) {
            reason = Reason(path, table.error);
            return false;
        }
        if (table.outcome == FILE_MISSING && IsWholeTable(leftover)) {
            const FileResult moved = MoveIntoPlace(temporary, path);
            if (moved.outcome != FILE_DONE) {
                reason = Reason(temporary, moved.error);
                return false;
            }
            continue;
        }
        RemoveFile(temporary);
    }
    return true;
}

// Writes the bytes under the first temporary name that no other file has; that name, or empty
// with the reason.
std::string WriteTemporary(const std::string& path,
                           std::span<const uint8_t, HIGH_SCORE_FILE_SIZE> bytes,
                           std::string& reason) {
    const std::vector<std::string> names = TemporaryFilesOf(path);
    for (size_t i = 1; i < names.size(); ++i) {
        const FileResult written = WriteFileDurably(names[i], bytes);
        if (written.outcome == FILE_DONE) {
            return names[i];
        }
        if (written.outcome != FILE_TAKEN) {
            RemoveFile(names[i]);
            reason = Reason(names[i], written.error);
            return {};
        }
    }
    reason = Reason(names.back(), "every name for a new table beside it is taken");
    return {};
}

} // namespace

std::vector<std::string> TemporaryFilesOf(const std::string& path) {
    std::vector<std::string> names{path + ".new"};
    for (int i = 1; i <= TEMPORARY_NAMES; ++i) {
        names.push_back(path + "." + std::to_string(i) + ".new");
    }
    return names;
}

TableKeep TableFile::Hold() {
    Release();
    hold = LockTableOf(path, HOLD_WAIT_MS);
    switch (hold.outcome) {
    case FILE_DONE:
    case FILE_MISSING:
        return {true, {}, {}};
    case FILE_TAKEN:
        return {false, Reason(path, "another copy of the game is still saving it"), {}};
    case FILE_FAILED:
        break;
    }
    return {false, Reason(path, hold.error), {}};
}

void TableFile::Release() {
    Unlock(hold);
}

TableRead TableFile::Read() {
    const FileBytes read = ReadFileStart(path, HIGH_SCORE_FILE_SIZE);
    switch (read.outcome) {
    case FILE_MISSING:
        return ReadLeftovers(path, Tidies(hold));
    case FILE_FAILED:
    case FILE_TAKEN:
        return {TABLE_READ_FAILED, {}, Reason(path, read.error)};
    case FILE_DONE:
        break;
    }
    if (Tidies(hold)) {
        for (const std::string& temporary : TemporaryFilesOf(path)) {
            if (LookAt(temporary).regular) {
                RemoveFile(temporary);
            }
        }
    }
    return {TABLE_READ_DONE, read.bytes, {}};
}

TableKeep TableFile::Keep(std::span<const uint8_t, HIGH_SCORE_FILE_SIZE> bytes) {
    std::string reason;
    if (Tidies(hold) && !SettleLeftovers(path, reason)) {
        return {false, reason, {}};
    }
    const std::string temporary = WriteTemporary(path, bytes, reason);
    if (temporary.empty()) {
        return {false, reason, {}};
    }
    const FileResult replaced = MoveIntoPlace(temporary, path);
    if (replaced.outcome != FILE_DONE) {
        RemoveFile(temporary);
        return {false, Reason(path, replaced.error), {}};
    }
    const FileResult synced = SyncFolderOf(path);
    if (synced.outcome != FILE_DONE) {
        return {true, {}, Reason(path, synced.error)};
    }
    return {true, {}, {}};
}

} // namespace glomper::store
