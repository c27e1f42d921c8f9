/*
 * Decides whether a game's numbers are small enough for the rules to work with. IsSafeState
 * gathers the values from the game, its player, ghosts and stars, and one out of range fails the
 * whole state.
 */
#include "core/snapshot/safe_state.h"

#include <algorithm>
#include <initializer_list>

namespace glomper {
namespace {

constexpr int32_t LARGEST_MAGNITUDE = 65535;

// Both limits are allowed. Comparing against each end also works for INT32_MIN, whose magnitude
// does not fit an int32_t.
bool Small(std::initializer_list<int32_t> values) {
    return std::all_of(values.begin(), values.end(), [](int32_t value) {
        return value >= -LARGEST_MAGNITUDE && value <= LARGEST_MAGNITUDE;
    });
}

bool SafePlayer(const Player& p) {
    return Small({p.x, p.y, p.spriteBase, p.frame, p.lives});
}

bool SafeGhost(const Ghost& g) {
    return Small({g.x, g.y, g.dir, g.sightRange, g.blinkCount});
}

bool SafeStar(const Star& s) {
    return Small({s.x, s.y, s.speed}) && s.speed >= 0;
}

} // namespace

bool IsSafeState(const Game& game) {
    return Small({game.world.levelIndex, game.status.livesFrame, game.clientSize.width,
                  game.clientSize.height}) &&
           SafePlayer(game.world.player) &&
           std::all_of(game.world.ghosts.begin(), game.world.ghosts.end(), SafeGhost) &&
           std::all_of(game.stars.begin(), game.stars.end(), SafeStar);
}

} // namespace glomper
