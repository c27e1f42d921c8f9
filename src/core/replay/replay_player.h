#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/flow/wait.h"
#include "core/game.h"
#include "core/platform.h"

namespace glomper {

// Where the playing of a replay stands: the next call, and how far its readings have gone.
struct ReplayPlayer {
    Replay replay;
    size_t nextCall = 0;
    // Ticks of the next call's run already played.
    int32_t ticksDone = 0;
    size_t nextClock = 0;
    uint32_t ticksPlayed = 0;
    size_t nextName = 0;
    // Set when the game did not read what the replay holds: the replay is not of this game.
    std::string mismatch;
    // What the game waits for after the last call played: a watcher settles it before a
    // following Resume, as the game's front end did.
    Wait wait;
    // When set, the picture goes onto a window of this size rather than the recorded one's.
    std::optional<ClientSize> windowSize;
};

// Puts `game` where the replay's game began, then starts it. Drawing and sound go to `machine`;
// the clock and the names come from the replay, and no table is read or kept.
void StartReplay(Game& game, ReplayPlayer& player, Platform& machine);
// Plays the next call (one tick of a run). Returns false, doing nothing, once all are played or
// the game has left the replay (`mismatch` then says how).
bool PlayNextCall(Game& game, ReplayPlayer& player, Platform& machine);
// Whether the next call is a tick: a watcher plays those one a period, the rest at once.
bool NextCallIsTick(const ReplayPlayer& player);

// What playing a whole replay reached, against what the replay claims.
struct ReplayCheck {
    bool matches = false;
    ReplayOutcome reached;
    // When it does not match: why, in a sentence.
    std::string problem;
};

// After the last call: what the game has reached, and why that is not what the replay claims
// (empty when it is).
ReplayOutcome Reached(const Game& game, const ReplayPlayer& player);
std::string ClaimProblem(const Game& game, const ReplayPlayer& player);

// Plays the replay to its end as fast as it goes and compares what it reached.
ReplayCheck CheckReplay(const Replay& replay, Platform& machine);

} // namespace glomper
