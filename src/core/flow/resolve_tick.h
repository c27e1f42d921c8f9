#pragma once

#include "core/game.h"

namespace glomper {

// Settles a move: a cleared maze, the pill under the player, the fright cycle, and a meeting
// of the player with a ghost. A cleared maze or a lost life starts a sequence that leaves the
// flow in a beat to wait in (core/flow/sequences.h).
void ResolveTick(Game& game, Platform& platform);

} // namespace glomper
