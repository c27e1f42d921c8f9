#pragma once

// Tile numbers of the sheet, 1-based, ten to a row of 20 by 20 pixel tiles.
enum TileNumber {
    TILE_BLACK = 1,
    TILE_WALL_TL = 2,
    TILE_WALL_TR = 3,
    TILE_WALL_BL = 4,
    TILE_WALL_BR = 5,
    TILE_WALL_H = 6,
    TILE_WALL_V = 7,
    TILE_GHOST_CYAN = 8,
    TILE_GHOST_GOLD = 9,
    TILE_GHOST_RED = 10,
    TILE_PILL = 11,
    TILE_POWER_PILL = 12,
    TILE_SCORE_200 = 13,
    TILE_DEATH_FIRST = 16,
    TILE_POP = 20,
    TILE_PLAYER_LEFT = 21,
    TILE_PORTRAIT_RED = 24,
    TILE_PORTRAIT_GOLD = 26,
    TILE_PORTRAIT_CYAN = 28,
    TILE_GHOST_FRIGHT = 30,
    TILE_PLAYER_RIGHT = 31,
    TILE_PLAYER_UP = 41,
    TILE_PLAYER_DOWN = 51,
    TILE_BANNER_GHOST = 61,
    TILE_GAME_OVER_PANEL = 67,
};

inline constexpr int TILE_SIZE = 20;
inline constexpr int SHEET_COLUMNS = 10;
inline constexpr int SHEET_ROWS = 8;
inline constexpr int SHEET_WIDTH = TILE_SIZE * SHEET_COLUMNS;
inline constexpr int SHEET_HEIGHT = TILE_SIZE * SHEET_ROWS;

constexpr int TileLeft(int tile) {
    return TILE_SIZE * ((tile - 1) % SHEET_COLUMNS);
}
constexpr int TileTop(int tile) {
    return TILE_SIZE * ((tile - 1) / SHEET_COLUMNS);
}
