#pragma once

#include <array>
#include <cstdint>

#include "core/world/cells.h"

namespace glomper {

constexpr int32_t MAZE_COUNT = 4;

// The built-in mazes, never changed; the grid in play is a copy of one of them.
const std::array<MazeGrid, MAZE_COUNT>& BuiltInMazes();

// Copies built-in maze `number` (0 to 3) over the whole grid.
void LoadMaze(MazeGrid& grid, int32_t number);

} // namespace glomper
