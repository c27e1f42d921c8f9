#pragma once

#include "core/game.h"

namespace glomper {

// Settles a move: a cleared maze, the pill under the player, the fright cycle, and a meeting
// of the player with a ghost.
void ResolveTick(Game& game, Platform& platform);

// The death animation, which also puts the actors back on their start cells.
void PlayDeathSequence(Game& game, Platform& platform);

} // namespace glomper
