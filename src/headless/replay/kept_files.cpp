/*
 * Moves whole games between a session and files: an ended game's recording as a replay, a game in
 * progress as a resume record. The core encodes, decodes and plays them, the record store reads
 * and writes the bytes, and each failure comes back as false with `problem` filled in. Taking a
 * game up also sets the platform's clock, so that later script lines count on from that game's
 * time.
 */
#include "headless/replay/kept_files.h"

#include <memory>

#include "core/replay/replay_player.h"
#include "core/snapshot/resume_record.h"
#include "headless/replay/replay_file.h"
#include "store/record_file.h"

namespace glomper {

bool SaveReplayFile(ReplaySession& session, const std::string& path, std::string& problem) {
    if (!session.game.recording.finished) {
        problem = "no game has ended to save";
        return false;
    }
    return WriteReplayFile(path, session.game.recording.replay, problem);
}

// The file is read and decoded first, so one that cannot be read leaves the session untouched; a
// failed claim is found only after the whole game was played in it.
bool PlayReplayFile(ReplaySession& session, const std::string& path, std::string& problem) {
    std::optional<Replay> replay = ReadReplayFile(path, problem);
    if (!replay) {
        return false;
    }
    auto player = std::make_unique<ReplayPlayer>();
    player->replay = std::move(*replay);
    StartReplay(session.game, *player, session.platform);
    FoldStep(session);
    // Each played call is folded as a step of its own, so a long replay does not pile its records
    // up in the platform.
    while (PlayNextCall(session.game, *player, session.platform)) {
        FoldStep(session);
    }
    if (!player->replay.clock.empty()) {
        session.platform.clock = player->replay.clock.back();
    }
    const std::string claim = ClaimProblem(session.game, *player);
    if (!claim.empty()) {
        problem = path + ": " + claim;
        return false;
    }
    return true;
}

bool KeepResumeFile(ReplaySession& session, const std::string& path, std::string& problem) {
    if (!HasGameToResume(session.game)) {
        problem = "no game in progress to keep";
        return false;
    }
    const std::string record = EncodeResumeRecord(session.game, session.platform.clock);
    const store::FileResult kept = store::KeepRecordFile(
        path, {reinterpret_cast<const uint8_t*>(record.data()), record.size()});
    if (kept.outcome != store::FILE_DONE) {
        problem = "cannot write " + kept.error;
        return false;
    }
    return true;
}

bool LoadResumeFile(ReplaySession& session, const std::string& path, std::string& problem) {
    const store::FileBytes read = store::ReadRecordFile(path, RESUME_MAX_BYTES);
    if (read.outcome != store::FILE_DONE) {
        problem = read.outcome == store::FILE_MISSING ? path + ": no such file"
                                                      : "cannot read " + read.error;
        return false;
    }
    // The record's time goes into a local first and reaches the platform only once the record is
    // accepted.
    uint32_t clock = 0;
    const std::string_view record(reinterpret_cast<const char*>(read.bytes.data()),
                                  read.bytes.size());
    if (!ResumeFromRecord(record, session.game, session.platform, clock, problem)) {
        problem = path + ": " + problem;
        return false;
    }
    session.platform.clock = clock;
    return true;
}

} // namespace glomper
