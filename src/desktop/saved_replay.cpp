/*
 * Writes a replay to a file of its own. SaveReplay takes a free name from SavedReplayName, encodes
 * the replay and hands it to the store, then returns either the path or the store's error.
 */
#include "desktop/saved_replay.h"

#include "core/replay/replay_format.h"
#include "store/record_file.h"

namespace glomper::desktop {

std::string SavedReplayName(const std::string& folder, uint32_t score, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    const std::string stem = folder + "/replay-" + std::to_string(score) + "-" + stamp;
    std::string path = stem + REPLAY_FILE_SUFFIX;
    // Any outcome but FILE_MISSING counts as taken; the first retry ends in "-2", the next in
    // "-3".
    for (int32_t again = 2; store::LookAt(path).outcome != store::FILE_MISSING; ++again) {
        path = stem + "-" + std::to_string(again) + REPLAY_FILE_SUFFIX;
    }
    return path;
}

SavedReplay SaveReplay(const std::string& folder, const Replay& replay) {
    const std::string path = SavedReplayName(folder, replay.outcome.score, std::time(nullptr));
    const store::FileResult kept = store::KeepRecordFile(path, EncodeReplay(replay));
    if (kept.outcome != store::FILE_DONE) {
        return {{}, kept.error};
    }
    return {path, {}};
}

} // namespace glomper::desktop
