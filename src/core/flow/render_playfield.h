#pragma once

#include "core/game.h"

namespace glomper {

// Draws the maze, the ghosts, the player, the status strip and any banner into the back
// buffer, then presents it.
void RenderPlayfield(Game& game, Platform& platform);

} // namespace glomper
