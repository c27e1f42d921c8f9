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
    // Any number a script sets stays as it is: the tick shows the playfield for the others.
    GameState gameState = STATE_TITLE;
    // Virtual-key code of the last key that went down.
    int32_t lastKey = 0;
    // Tick count at which the current timed phase began.
    uint32_t phaseStart = 0;
};

} // namespace glomper
