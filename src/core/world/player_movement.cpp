#include "core/world/player_movement.h"

namespace glomper {
namespace {

// The six walls block the player, and so does the code after them, 8, which no maze holds (it is
// the first ghost tile); the ghosts' test stops at the walls. Only a cell set from outside the
// game could tell the two tests apart, and such a cell keeps behaving as it always has.
constexpr uint8_t LAST_CODE_BLOCKING_PLAYER = CELL_WALL_V + 1;

bool BlocksPlayer(uint8_t code) {
    return code >= CELL_WALL_TL && code <= LAST_CODE_BLOCKING_PLAYER;
}

} // namespace

void PlayerToStart(Player& player) {
    player.x = PLAYER_START_X;
    player.y = PLAYER_START_Y;
}

void MovePlayer(World& world, int32_t key) {
    Player& player = world.player;
    int32_t x = player.x;
    int32_t y = player.y;
    switch (key) {
    case VKEY_LEFT:
        --x;
        player.spriteBase = TILE_PLAYER_LEFT;
        break;
    case VKEY_UP:
        --y;
        player.spriteBase = TILE_PLAYER_UP;
        break;
    case VKEY_RIGHT:
        ++x;
        player.spriteBase = TILE_PLAYER_RIGHT;
        break;
    case VKEY_DOWN:
        ++y;
        player.spriteBase = TILE_PLAYER_DOWN;
        break;
    default:
        break;
    }
    if (x < 0) {
        SetCell(world.grid, player.x, player.y, CELL_EMPTY);
        player.x = MAZE_COLUMNS - 1;
        return;
    }
    if (x > MAZE_COLUMNS - 1) {
        SetCell(world.grid, player.x, player.y, CELL_EMPTY);
        player.x = 0;
        return;
    }
    // A move off the top or bottom of the grid reads as a wall, so it is blocked.
    if (!BlocksPlayer(CellOrWall(world.grid, x, y))) {
        SetCell(world.grid, player.x, player.y, CELL_EMPTY);
        player.x = x;
        player.y = y;
    }
    player.frame = NextMouthFrame(player.frame);
}

} // namespace glomper
