#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/gfx/tile_numbers.h"

namespace glomper {

// A cell's code is also the tile it is drawn with; 0, an eaten pill, draws as tile 1.
enum CellCode : uint8_t {
    CELL_EMPTY = 0,
    CELL_BLANK = TILE_BLACK,
    CELL_WALL_TL = TILE_WALL_TL,
    CELL_WALL_TR = TILE_WALL_TR,
    CELL_WALL_BL = TILE_WALL_BL,
    CELL_WALL_BR = TILE_WALL_BR,
    CELL_WALL_H = TILE_WALL_H,
    CELL_WALL_V = TILE_WALL_V,
    CELL_PILL = TILE_PILL,
    CELL_POWER_PILL = TILE_POWER_PILL,
};

constexpr int32_t MAZE_COLUMNS = 20;
constexpr int32_t MAZE_ROWS = 20;
constexpr int32_t MAZE_CELLS = MAZE_COLUMNS * MAZE_ROWS;

// The maze in play, row by row: cell (x, y) is element y * 20 + x.
using MazeGrid = std::array<uint8_t, MAZE_CELLS>;

inline bool IsInGrid(int32_t x, int32_t y) {
    return x >= 0 && x < MAZE_COLUMNS && y >= 0 && y < MAZE_ROWS;
}

inline int32_t CellIndex(int32_t x, int32_t y) {
    return y * MAZE_COLUMNS + x;
}

// The code at a grid index; an index outside the 400 cells reads as a wall, so that nothing
// steps or looks off the grid.
inline uint8_t CellOrWall(const MazeGrid& grid, int32_t index) {
    if (index < 0 || index >= MAZE_CELLS) {
        return CELL_WALL_H;
    }
    return grid[static_cast<std::size_t>(index)];
}

inline uint8_t CellOrWall(const MazeGrid& grid, int32_t x, int32_t y) {
    return IsInGrid(x, y) ? CellOrWall(grid, CellIndex(x, y)) : uint8_t{CELL_WALL_H};
}

// Writes a cell when it lies in the grid; positions outside it have no cell to change.
inline void SetCell(MazeGrid& grid, int32_t x, int32_t y, uint8_t code) {
    if (IsInGrid(x, y)) {
        grid[static_cast<std::size_t>(CellIndex(x, y))] = code;
    }
}

} // namespace glomper
