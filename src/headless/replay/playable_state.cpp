/*
 * Tests a whole game state against narrow ranges and changes nothing. The public predicate checks
 * the scalar fields itself and hands the player, each ghost and each star to a small predicate per
 * record; the tests are joined by &&, so the first value out of range settles the answer.
 */
#include "headless/replay/playable_state.h"

#include <algorithm>

#include "core/ghosts/fright.h"
#include "core/world/mazes.h"

namespace glomper {
namespace {

constexpr int32_t LARGEST_CLIENT = 65535;
// Matched exactly, not as a range: 31 passes, 32 does not.
constexpr int32_t PLAYER_SPRITE_BASES[] = {21, 31, 41, 51};

bool Within(int32_t value, int32_t low, int32_t high) {
    return value >= low && value <= high;
}

bool OnGrid(int32_t x, int32_t y) {
    return IsInGrid(x, y);
}

bool PlayablePlayer(const Player& player) {
    return OnGrid(player.x, player.y) &&
           std::find(std::begin(PLAYER_SPRITE_BASES), std::end(PLAYER_SPRITE_BASES),
                     player.spriteBase) != std::end(PLAYER_SPRITE_BASES) &&
           Within(player.frame, 0, 2) && Within(player.lives, 0, 3);
}

// The flags are plain integers, so 0 and 1 have to be enforced here; a blinkCount equal to
// BLINKS_PER_CYCLE still passes.
bool PlayableGhost(const Ghost& ghost) {
    return OnGrid(ghost.x, ghost.y) && Within(ghost.blue, 0, 1) &&
           Within(ghost.dir, DIR_LEFT, DIR_DOWN) && Within(ghost.sightRange, 0, MAZE_COLUMNS) &&
           Within(ghost.blinking, 0, 1) && Within(ghost.blinkCount, 0, BLINKS_PER_CYCLE) &&
           Within(ghost.frightActive, 0, 1);
}

bool PlayableStar(const Star& star) {
    return Within(star.x, 0, LARGEST_CLIENT) && Within(star.y, 0, LARGEST_CLIENT) &&
           Within(star.speed, 2, 8);
}

} // namespace

bool IsPlayableState(const Game& game) {
    const World& world = game.world;
    return Within(world.levelIndex, 0, MAZE_COUNT - 1) && PlayablePlayer(world.player) &&
           std::all_of(world.ghosts.begin(), world.ghosts.end(), PlayableGhost) &&
           Within(game.status.livesFrame, 0, 2) &&
           std::all_of(game.stars.begin(), game.stars.end(), PlayableStar) &&
           Within(game.clientSize.width, 0, LARGEST_CLIENT) &&
           Within(game.clientSize.height, 0, LARGEST_CLIENT);
}

} // namespace glomper
