#pragma once

#include <cstdint>

#include "core/world/actors.h"

namespace glomper {

enum VirtualKey : int32_t { KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40 };

// Moves the player at most one cell towards `key`, wrapping through the side tunnel, clearing
// the cell it leaves and advancing its mouth.
void MovePlayer(World& world, int32_t key);

} // namespace glomper
