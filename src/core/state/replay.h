#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/state/ghost_count.h"
#include "core/state/high_scores.h"

namespace glomper {

// What a game read from the machine, from its New Game on: enough to play it again exactly on
// any build. The bytes on disk are described in replay_format.md beside this file.

// The parts of the state that New Game leaves as they were and that decide what follows.
struct ReplayStart {
    uint32_t randomState = 1;
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    int32_t playerFrame = 0;
    int32_t livesFrame = 0;
    uint32_t displayedHighScore = 0;
    std::array<uint32_t, GHOST_COUNT> frightSince{};
    // The name the name entry shows first.
    std::string entryName;
    HighScoreTable table{};
};

// One call into the core, in the order the front end made them.
enum ReplayCallKind : uint8_t {
    CALL_TICK,
    // The game goes on after what it waited for.
    CALL_RESUME,
    CALL_KEY,
    CALL_PAUSE,
    CALL_ACTIVATE,
    CALL_RESIZE,
    CALL_MUSIC_ENDED,
    CALL_NAME,
    // The game was kept and taken up again: the table as it then stood (`value` in `tables`).
    CALL_TABLE,
};

struct ReplayCall {
    ReplayCallKind kind = CALL_TICK;
    // The key's code, the activation flag, the new width, or for a tick how many ticks in a
    // row it stands for (more than one only for ticks that read nothing, as a paused game's).
    int32_t value = 0;
    // The new height.
    int32_t value2 = 0;
    // Where this call's clock readings begin in `Replay::clock`, and how many it made.
    uint32_t firstClock = 0;
    uint32_t clockCount = 0;
    // How many of `Replay::names` it took.
    uint32_t nameCount = 0;
};

// How the game came out, as the recording saw it: what a verification must reach.
struct ReplayOutcome {
    uint32_t score = 0;
    int32_t levelIndex = 0;
    uint32_t ticks = 0;
    // The name that went into the table, empty when the score did not earn a place.
    std::string name;
};

struct Replay {
    ReplayStart start;
    std::vector<ReplayCall> calls;
    // Every reading of the clock, in order, each call's readings together.
    std::vector<uint32_t> clock;
    // The names typed, in order: each taken by the call that reads or delivers one.
    std::vector<std::string> names;
    std::vector<HighScoreTable> tables;
    ReplayOutcome outcome;
};

// The game being recorded, kept in `Game`: plain data, copied with it.
struct ReplayRecording {
    // A game is being recorded now.
    bool active = false;
    // `replay` is the whole of the last game, which has ended.
    bool finished = false;
    Replay replay;
};

} // namespace glomper
