/*
 * Joins the replay format to the record store: bytes are read and decoded one way, encoded and
 * kept the other, with errors worded for the user.
 */
#include "headless/replay/replay_file.h"

#include "core/replay/replay_format.h"
#include "store/record_file.h"

namespace glomper {

std::optional<Replay> ReadReplayFile(const std::string& path, std::string& error) {
    const store::FileBytes read = store::ReadRecordFile(path, REPLAY_MAX_BYTES);
    if (read.outcome != store::FILE_DONE) {
        error = read.outcome == store::FILE_MISSING ? path + ": no such file"
                                                    : "cannot read " + read.error;
        return std::nullopt;
    }
    std::optional<Replay> replay = DecodeReplay(read.bytes, error);
    // The decoder sees bytes and not a file, so the path is put in front of its message here.
    if (!replay) {
        error = path + ": " + error;
    }
    return replay;
}

bool WriteReplayFile(const std::string& path, const Replay& replay, std::string& error) {
    const store::FileResult kept = store::KeepRecordFile(path, EncodeReplay(replay));
    if (kept.outcome != store::FILE_DONE) {
        error = "cannot write " + kept.error;
        return false;
    }
    return true;
}

} // namespace glomper
