#pragma once

#include <cstdint>

namespace glomper {

// The tiles of the sprite atlas by their 1-based numbers, ten to a row of 20 by 20 pixels. A run
// of related tiles is named by its first: the others follow it in the atlas.
enum TileNumber : int32_t {
    TILE_BLACK = 1,
    TILE_WALL_TL = 2,
    TILE_WALL_TR = 3,
    TILE_WALL_BL = 4,
    TILE_WALL_BR = 5,
    TILE_WALL_H = 6,
    TILE_WALL_V = 7,
    // The small ghosts, one colour each, in ghost order.
    TILE_GHOST_CYAN = 8,
    TILE_GHOST_GOLD = 9,
    TILE_GHOST_RED = 10,
    TILE_PILL = 11,
    TILE_POWER_PILL = 12,
    TILE_SCORE_200 = 13,
    // The five frames of a death, the last of them "POP".
    TILE_DEATH_FIRST = 16,
    TILE_POP = 20,
    // Each facing has three mouth frames.
    TILE_PLAYER_LEFT = 21,
    // Large ghosts: two tiles wide, the lower half one atlas row further on.
    TILE_PORTRAIT_RED = 24,
    TILE_PORTRAIT_GOLD = 26,
    TILE_PORTRAIT_CYAN = 28,
    TILE_GHOST_FRIGHT = 30,
    TILE_PLAYER_RIGHT = 31,
    TILE_PLAYER_UP = 41,
    TILE_PLAYER_DOWN = 51,
    // The banners' upper rows; each lower row is one atlas row further on. The paused banner is
    // six tiles from the ghost on; the game-over banner is the ghost's two, then the panel's four.
    TILE_BANNER_GHOST = 61,
    TILE_GAME_OVER_PANEL = 67,
};

constexpr int32_t DEATH_FRAMES = TILE_POP - TILE_DEATH_FIRST + 1;
constexpr int32_t MOUTH_FRAMES = 3;

// The mouth frame shown after `frame`, the player's and the lives' alike: after the last comes
// the first again.
inline int32_t NextMouthFrame(int32_t frame) {
    return frame >= MOUTH_FRAMES - 1 ? 0 : frame + 1;
}

constexpr int32_t TILE_SIZE = 20;
constexpr int32_t ATLAS_COLUMNS = 10;
constexpr int32_t ATLAS_ROWS = 8;
constexpr int32_t ATLAS_WIDTH = TILE_SIZE * ATLAS_COLUMNS;
constexpr int32_t ATLAS_HEIGHT = TILE_SIZE * ATLAS_ROWS;

// A tile number as the game computes it: a named tile, or one of a run that follows it.
using TileIndex = int32_t;

struct TileSource {
    int32_t x;
    int32_t y;
};

// The top-left corner of a tile's square in the atlas; numbers of 1 or less all name tile 1.
constexpr TileSource TileSourceOf(TileIndex tile) {
    if (tile <= TILE_BLACK) {
        return {0, 0};
    }
    return {TILE_SIZE * ((tile - 1) % ATLAS_COLUMNS), TILE_SIZE * ((tile - 1) / ATLAS_COLUMNS)};
}

} // namespace glomper
