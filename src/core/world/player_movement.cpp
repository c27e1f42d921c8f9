#include "core/world/player_movement.h"

namespace glomper {
namespace {

// Codes 2 to 8 block the player; everything else is open.
bool BlocksPlayer(uint8_t code) {
    return code >= 2 && code <= 8;
}

void AdvanceMouth(Player& player) {
    player.frame = player.frame >= 2 ? 0 : player.frame + 1;
}

} // namespace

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
    AdvanceMouth(player);
}

} // namespace glomper
