#pragma once

#include "core/random.h"
#include "core/world/actors.h"

namespace glomper {

// Back to the cell above the pen.
void GhostToStart(Ghost& ghost);
// Ends any fright cycle: the ghost shows its own colour and no cycle runs.
void EndFright(Ghost& ghost);
// A ghost as a new maze or a new game starts it: at its start cell, heading left, up or right at
// random, out of any fright.
void RestartGhost(Ghost& ghost, Random& random);

} // namespace glomper
