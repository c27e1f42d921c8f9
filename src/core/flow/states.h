#pragma once

#include <cstdint>

namespace glomper {

enum GameState : int32_t {
    STATE_TITLE = 0,
    STATE_PLAYING = 1,
    STATE_PAUSED = 2,
    STATE_SCORES = 3,
    STATE_GAME_OVER = 5,
};

struct Flow {
    int32_t gameState = STATE_TITLE;
    // Virtual-key code of the last key that went down.
    int32_t lastKey = 0;
    // Tick count at which the current timed phase began.
    uint32_t phaseStart = 0;
};

// A phase of `limit` ms has passed when more than `limit` ms lie between start and now; the
// unsigned difference survives the counter's wrap.
inline bool PhaseOver(uint32_t now, uint32_t start, uint32_t limit) {
    return now - start > limit;
}

} // namespace glomper
