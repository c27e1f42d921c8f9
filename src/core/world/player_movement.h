#pragma once

#include <cstdint>

#include "core/virtual_keys.h"
#include "core/world/actors.h"

namespace glomper {

// The player back on its start cell.
void PlayerToStart(Player& player);

// Moves the player at most one cell towards `key`, wrapping through the side tunnel, clearing
// the cell it leaves and advancing its mouth.
void MovePlayer(World& world, int32_t key);

} // namespace glomper
