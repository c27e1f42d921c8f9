#pragma once

#include "core/random.h"
#include "core/world/actors.h"

namespace glomper {

// Turns, steps and steers each ghost in turn, ghost 0 first.
void MoveGhosts(World& world, Random& random);

} // namespace glomper
