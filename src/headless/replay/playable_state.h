#pragma once

#include "core/game.h"

namespace glomper {

// Whether every field holds a value the game itself can come to hold: actors on the grid, a
// maze number, directions, animation frames, flags and lives in their ranges, stars within the
// largest client area. A `set` that leaves the state otherwise is refused, since the rules'
// arithmetic and loops are only made for such states. Fields the game only compares or
// subtracts (tick counts, scores, the key, the state number, the music's ids) take any value.
bool IsPlayableState(const Game& game);

} // namespace glomper
