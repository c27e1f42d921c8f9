#pragma once

#include <cstdint>

namespace glomper {

// How many ghosts hunt the player: the actors hold one record each, and a replay's start one
// fright time each.
constexpr int32_t GHOST_COUNT = 3;

} // namespace glomper
