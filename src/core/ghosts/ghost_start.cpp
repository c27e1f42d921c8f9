#include "core/ghosts/ghost_start.h"

namespace glomper {
namespace {

// Left, up and right are the first three directions: a number drawn below three is one of them.
static_assert(DIR_LEFT == 0 && DIR_UP == 1 && DIR_RIGHT == 2);
constexpr int32_t START_DIRECTIONS = 3;

} // namespace

void GhostToStart(Ghost& ghost) {
    ghost.x = GHOST_START_X;
    ghost.y = GHOST_START_Y;
}

void EndFright(Ghost& ghost) {
    ghost.blinking = false;
    ghost.blinkCount = 0;
    ghost.frightActive = false;
    ghost.blue = false;
}

Direction RandomStartDirection(Random& random) {
    return static_cast<Direction>(Rand(random) % START_DIRECTIONS);
}

void RestartGhost(Ghost& ghost, Random& random) {
    ghost.dir = RandomStartDirection(random);
    GhostToStart(ghost);
    EndFright(ghost);
}

void ReturnGhostAfterDeath(Ghost& ghost, Random& random) {
    ghost.dir = RandomStartDirection(random);
    GhostToStart(ghost);
    ghost.blue = false;
}

} // namespace glomper
