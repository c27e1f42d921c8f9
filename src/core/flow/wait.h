#pragma once

#include <cstdint>
#include <string_view>

namespace glomper {

// What the game waits for before it goes on. The core never waits itself: an entry point
// returns the wait, and the front end settles it its own way, then calls Resume (or, for a
// name, NameEntered).
enum WaitKind : int32_t {
    // Nothing: the call is done.
    WAIT_NONE = 0,
    // `ms` milliseconds.
    WAIT_TIME = 1,
    // The effect `sound`, which the front end plays, to its end.
    WAIT_SOUND = 2,
    // A name for the high-score table, asked with `shown` in the entry at first.
    WAIT_NAME = 3,
};

struct Wait {
    WaitKind kind = WAIT_NONE;
    uint32_t ms = 0;
    const char* sound = nullptr;
    // Points into the game, good until the next call that changes it.
    std::string_view shown;
};

} // namespace glomper
