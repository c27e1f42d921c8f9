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

// The beat a tick waits in, when it waits: the jingle of a new maze, a frame of the death
// sequence, the game-over jingle, the pause after it, the name entry.
enum Beat : int32_t {
    BEAT_NONE = 0,
    BEAT_NEW_MAZE_SOUND = 1,
    BEAT_DEATH_FRAME = 2,
    BEAT_GAME_OVER_SOUND = 3,
    BEAT_GAME_OVER_PAUSE = 4,
    BEAT_NAME = 5,
};

// Which of a playing tick's two resolutions is under way: the one after the player's step or
// the one after the ghosts' steps. A tick that waits goes on from there.
enum TickPart : int32_t {
    TICK_PART_NONE = 0,
    TICK_PART_FIRST = 1,
    TICK_PART_SECOND = 2,
};

struct Flow {
    // Any number a script sets stays as it is: the tick shows the playfield for the others.
    GameState gameState = STATE_TITLE;
    // Virtual-key code of the last key that went down.
    int32_t lastKey = 0;
    // Tick count at which the current timed phase began.
    uint32_t phaseStart = 0;
    // Where a waiting tick stands: BEAT_NONE between calls that completed.
    Beat beat = BEAT_NONE;
    // The death frame shown, 0 to DEATH_FRAMES - 1, while beat is BEAT_DEATH_FRAME.
    int32_t deathFrame = 0;
    TickPart tickPart = TICK_PART_NONE;
};

} // namespace glomper
