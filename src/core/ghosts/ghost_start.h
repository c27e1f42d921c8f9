#pragma once

#include "core/random.h"
#include "core/world/actors.h"

namespace glomper {

// Back to the cell above the pen.
void GhostToStart(Ghost& ghost);
// Ends any fright cycle: the ghost shows its own colour and no cycle runs.
void EndFright(Ghost& ghost);
// Left, up or right at random: where a ghost heads from its start cell (one number drawn).
Direction RandomStartDirection(Random& random);
// A ghost as a new maze or a new game starts it: at its start cell, heading left, up or right at
// random, out of any fright.
void RestartGhost(Ghost& ghost, Random& random);
// A ghost after the player's death: as RestartGhost, but only its blue colour ends; a fright
// cycle that runs keeps running, so a ghost may blink blue again afterwards.
void ReturnGhostAfterDeath(Ghost& ghost, Random& random);

} // namespace glomper
