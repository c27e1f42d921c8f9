/*
 * Applies the rules of the game to the positions a move has left. A playing tick calls ResolveTick
 * after the player's step and again after the ghosts' steps, so a meeting counts whichever side
 * moved into the other. The checks run in a fixed order, and a cleared maze ends the call before
 * the others.
 */
#include "core/flow/resolve_tick.h"

#include "core/audio/effects.h"
#include "core/flow/sequences.h"
#include "core/ghosts/fright.h"
#include "core/ghosts/ghost_start.h"
#include "core/world/mazes.h"
#include "core/world/points.h"

namespace glomper {
namespace {

// Column by column, as the maze is scanned for the first pill left.
bool PillsLeft(const MazeGrid& grid) {
    for (int32_t x = 0; x < MAZE_COLUMNS; ++x) {
        for (int32_t y = 0; y < MAZE_ROWS; ++y) {
            const uint8_t code = grid[CellIndex(x, y)];
            if (code == CELL_PILL || code == CELL_POWER_PILL) {
                return true;
            }
        }
    }
    return false;
}

void EatPills(Game& game, Platform& platform) {
    World& world = game.world;
    Player& player = world.player;
    if (CellOrWall(world.grid, player.x, player.y) == CELL_PILL) {
        PlayEffect(platform, EFFECT_PILL);
        SetCell(world.grid, player.x, player.y, CELL_EMPTY);
        player.score += PILL_POINTS;
    }
    // The cell is read again, but a pill eaten just above has left it empty, so one call scores at
    // most one of the two.
    if (CellOrWall(world.grid, player.x, player.y) == CELL_POWER_PILL) {
        PlayEffect(platform, EFFECT_POWER_PILL);
        SetCell(world.grid, player.x, player.y, CELL_EMPTY);
        player.score += POWER_PILL_POINTS;
        // Started before MeetGhost runs, so a ghost met in the same call is judged by its state
        // after the power pill.
        StartFright(world, platform.TickCount());
    }
}

void MeetGhost(Game& game, Platform& platform) {
    World& world = game.world;
    Player& player = world.player;
    // The first ghost in array order on the player's cell decides, and the rest are left for the
    // next resolution. So one call costs at most one life or scores one ghost.
    for (Ghost& ghost : world.ghosts) {
        if (ghost.x != player.x || ghost.y != player.y) {
            continue;
        }
        if (ghost.blue) {
            PlayEffect(platform, EFFECT_GHOST_EATEN);
            player.score += GHOST_POINTS;
            GhostToStart(ghost);
            // Ends the fright of the eaten ghost alone; the others are not touched here.
            EndFright(ghost);
            return;
        }
        PlayEffect(platform, EFFECT_DEATH);
        // Taken before the sequence starts, so the playfield it draws already shows one icon
        // fewer, and the end of the sequence can test for zero lives.
        --player.lives;
        StartDeathSequence(game, platform);
        return;
    }
}

} // namespace

void ResolveTick(Game& game, Platform& platform) {
    // Checked before eating, so a last pill is noticed one resolution later: eaten after the
    // player's step, it changes the maze after the ghosts' steps, unless a death comes in between.
    if (!PillsLeft(game.world.grid)) {
        StartMazeChange(game, platform);
        return;
    }
    EatPills(game, platform);
    UpdateFright(game.world, platform.TickCount());
    MeetGhost(game, platform);
}

} // namespace glomper
