/*
 * Builds the replay of a game as the core plays it. StartRecording takes a snapshot of the
 * starting state, then each call into the core is opened by RecordCall and closed by EndCall. In
 * between, clock readings and names are added to the newest call, so RecordCall has to come before
 * anything that call reads. EndCall also notices the end of the game, fills in the outcome and
 * switches the recording off.
 */
#include "core/replay/recorder.h"

#include <algorithm>

#include "core/entry_points.h"
#include "core/replay/recording_platform.h"
#include "core/replay/row_replays.h"

namespace glomper {
namespace {

ReplayStart StartOf(const Game& game) {
    ReplayStart start;
    start.randomState = game.random.state;
    start.clientWidth = game.clientSize.width;
    start.clientHeight = game.clientSize.height;
    start.playerFrame = game.world.player.frame;
    start.livesFrame = game.status.livesFrame;
    start.displayedHighScore = game.status.displayedHighScore;
    for (size_t i = 0; i < start.frightSince.size(); ++i) {
        start.frightSince[i] = game.world.ghosts[i].frightSince;
    }
    start.entryName = game.highScores.entryName.data();
    start.table = game.highScores.table;
    return start;
}

bool ReadNothing(const ReplayCall& call) {
    return call.clockCount == 0 && call.nameCount == 0;
}

// Two ticks in a row that read nothing are kept as one call that counts them.
void FoldIdleTick(Replay& replay) {
    // Removing the newer tick is harmless because it has no clock readings or names that later
    // indices depend on. A tick counting 7 followed by a new one becomes a single call counting 8;
    // at INT32_MAX the new tick stays separate and starts another run.
    const size_t count = replay.calls.size();
    if (count < 2) {
        return;
    }
    ReplayCall& last = replay.calls[count - 1];
    ReplayCall& before = replay.calls[count - 2];
    if (last.kind == CALL_TICK && before.kind == CALL_TICK && ReadNothing(last) &&
        ReadNothing(before) && before.value < INT32_MAX) {
        ++before.value;
        replay.calls.pop_back();
    }
}

void Finish(Game& game) {
    Replay& replay = game.recording.replay;
    ReplayOutcome& outcome = replay.outcome;
    outcome.score = game.world.player.score;
    outcome.levelIndex = game.world.levelIndex;
    outcome.ticks = 0;
    for (const ReplayCall& call : replay.calls) {
        if (call.kind == CALL_TICK) {
            // Folded calls count for several ticks, so values are summed: calls of 3, 1 and 1 give
            // 5.
            outcome.ticks += static_cast<uint32_t>(call.value);
        }
    }
    outcome.name.clear();
    if (!replay.names.empty()) {
        outcome.name = replay.names.back().substr(0, NAME_MAX_LENGTH);
    }
    game.recording.active = false;
    game.recording.finished = true;
}

} // namespace

void StartRecording(Game& game) {
    game.recording = {};
    game.recording.active = true;
    game.recording.replay.start = StartOf(game);
}

void RecordCall(ReplayRecording& recording, ReplayCallKind kind, int32_t value, int32_t value2) {
    if (!recording.active) {
        return;
    }
    Replay& replay = recording.replay;
    ReplayCall call;
    call.kind = kind;
    call.value = kind == CALL_TICK ? 1 : value;
    call.value2 = value2;
    // Readings of all calls share one list, and this is where the call's own begin: with 5 already
    // stored, two readings take indices 5 and 6.
    call.firstClock = static_cast<uint32_t>(replay.clock.size());
    replay.calls.push_back(call);
}

void EndCall(Game& game, Platform& platform) {
    if (!game.recording.active) {
        return;
    }
    FoldIdleTick(game.recording.replay);
    // The game is over once nothing more is waited for: the name, when one is asked, is in.
    if (GameInProgress(game) || game.flow.beat != BEAT_NONE) {
        return;
    }
    // Clears the active flag, so a later EndCall returns early and the outcome is filled only
    // once.
    Finish(game);
    if (!game.recording.replay.names.empty()) {
        KeepRowReplay(game, platform);
    }
}

void RecordName(ReplayRecording& recording, std::string_view typed) {
    if (!recording.active || recording.replay.calls.empty()) {
        return;
    }
    // What the name entry keeps of it; the rest was never part of the game.
    const std::string_view kept = typed.substr(0, ENTRY_NAME_MAX_LENGTH);
    // The name ends at its first NUL; without one, find returns npos and all of it is kept. An
    // empty name is still added, so EndCall sees that one was given.
    recording.replay.names.emplace_back(kept.substr(0, kept.find('\0')));
    ++recording.replay.calls.back().nameCount;
}

void RecordTable(ReplayRecording& recording, const HighScoreTable& table) {
    if (!recording.active) {
        return;
    }
    // The call stores the index its table is about to take, 0 for the first, so it must be
    // recorded before the push.
    RecordCall(recording, CALL_TABLE, static_cast<int32_t>(recording.replay.tables.size()));
    recording.replay.tables.push_back(table);
}

uint32_t RecordingPlatform::TickCount() {
    const uint32_t now = machine.TickCount();
    if (recording.active && !recording.replay.calls.empty()) {
        recording.replay.clock.push_back(now);
        ++recording.replay.calls.back().clockCount;
    }
    return now;
}

} // namespace glomper
