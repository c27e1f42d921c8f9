/*
 * Reads, replaces and sets aside whole-file records, with the path put before the reason when a
 * call fails. A replacement keeps a strict order: clear the temporary name, write it durably, move
 * it over the record, sync the folder.
 */
#include "store/record_file.h"

namespace glomper::store {
namespace {

FileResult Failed(const std::string& path, const std::string& error) {
    return {FILE_FAILED, path + ": " + error};
}

// Where a record is written before it takes its place.
std::string TemporaryOf(const std::string& path) {
    return path + ".new";
}

} // namespace

std::string AsideFileOf(const std::string& path) {
    return path + ".refused";
}

FileBytes ReadRecordFile(const std::string& path, size_t limit) {
    // One byte past the limit is asked for: with a limit of 100, a file of 100 bytes passes, and
    // 101 bytes read show a larger one.
    FileBytes read = ReadFileStart(path, limit + 1);
    if (read.outcome == FILE_FAILED) {
        read.error = path + ": " + read.error;
    } else if (read.outcome == FILE_DONE && read.bytes.size() > limit) {
        return {FILE_FAILED, {}, path + ": larger than " + std::to_string(limit) + " bytes"};
    }
    return read;
}

FileResult KeepRecordFile(const std::string& path, std::span<const uint8_t> bytes) {
    const std::string temporary = TemporaryOf(path);
    const FileResult cleared = RemoveFile(temporary);
    if (cleared.outcome == FILE_FAILED) {
        return Failed(temporary, cleared.error);
    }
    const FileResult written = WriteFileDurably(temporary, bytes);
    if (written.outcome != FILE_DONE) {
        RemoveFile(temporary);
        return Failed(temporary, written.error);
    }
    const FileResult replaced = MoveIntoPlace(temporary, path);
    if (replaced.outcome != FILE_DONE) {
        RemoveFile(temporary);
        return Failed(path, replaced.error);
    }
    // The new record is already in place here, so a failure of this step does not mean the old one
    // is still there.
    const FileResult synced = SyncFolderOf(path);
    return synced.outcome == FILE_DONE ? synced : Failed(path, synced.error);
}

FileResult SetRecordAside(const std::string& path) {
    const FileResult moved = MoveIntoPlace(path, AsideFileOf(path));
    return moved.outcome == FILE_FAILED ? Failed(path, moved.error) : moved;
}

} // namespace glomper::store
