/*
 * Resets a ghost's place and its fright separately, so callers can do either alone; RestartGhost
 * does both and draws a direction.
 */
#include "core/ghosts/ghost_start.h"

namespace glomper {

void GhostToStart(Ghost& ghost) {
    ghost.x = GHOST_START_X;
    ghost.y = GHOST_START_Y;
}

void EndFright(Ghost& ghost) {
    ghost.blinking = 0;
    ghost.blinkCount = 0;
    ghost.frightActive = 0;
    ghost.blue = 0;
}

void RestartGhost(Ghost& ghost, Random& random) {
    ghost.dir = Rand(random) % 3;
    GhostToStart(ghost);
    EndFright(ghost);
}

} // namespace glomper
