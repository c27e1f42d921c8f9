#pragma once

#include <array>
#include <cstdint>

#include "core/gfx/tile_numbers.h"
#include "core/state/ghost_count.h"
#include "core/world/cells.h"

namespace glomper {

enum Direction : int32_t { DIR_LEFT = 0, DIR_UP = 1, DIR_RIGHT = 2, DIR_DOWN = 3 };

constexpr int32_t PLAYER_START_X = 10;
constexpr int32_t PLAYER_START_Y = 14;
constexpr int32_t GHOST_START_X = 10;
constexpr int32_t GHOST_START_Y = 12;
constexpr int32_t STARTING_LIVES = 3;
// Ghost i sees the player up to FIRST_SIGHT_RANGE + i cells along its row or column.
constexpr int32_t FIRST_SIGHT_RANGE = 3;

struct Player {
    int32_t x = 0;
    int32_t y = 0;
    int32_t spriteBase = TILE_PLAYER_LEFT;
    // Cycles 0, 1, 2, 0 in MovePlayer, even when a wall blocks the step.
    int32_t frame = 0;
    int32_t lives = 0;
    uint32_t score = 0;
};

struct Ghost {
    int32_t x = 0;
    int32_t y = 0;
    // Drawn blue, fleeing and good to eat.
    bool blue = false;
    int32_t dir = DIR_LEFT;
    int32_t sightRange = 0;
    // In the blinking phase of the fright cycle, `blinkCount` blinks done.
    bool blinking = false;
    int32_t blinkCount = 0;
    // A fright cycle runs; its current phase began at `frightSince`.
    bool frightActive = false;
    uint32_t frightSince = 0;
};

struct World {
    MazeGrid grid{};
    int32_t levelIndex = 0;
    Player player;
    std::array<Ghost, GHOST_COUNT> ghosts{};
};

} // namespace glomper
