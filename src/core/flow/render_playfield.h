#pragma once

#include "core/game.h"

namespace glomper {

// Draws the maze, the ghosts, the player, the status strip and any banner into the back
// buffer, then presents it. Drawing changes the game: it moves the lives icons' mouth on a
// frame and raises the high score shown to the player's score once it is passed (so a new high
// score shows from the next frame on).
void RenderPlayfield(Game& game, Platform& platform);

} // namespace glomper
