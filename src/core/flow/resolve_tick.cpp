#include "core/flow/resolve_tick.h"

#include "core/audio/effects.h"
#include "core/flow/render_playfield.h"
#include "core/gfx/tiles.h"
#include "core/ghosts/fright.h"
#include "core/ghosts/ghost_start.h"
#include "core/scores/high_score_step.h"
#include "core/world/mazes.h"
#include "core/world/player_movement.h"
#include "core/world/points.h"

namespace glomper {
namespace {

constexpr uint32_t DEATH_FRAME_MS = 250;
constexpr uint32_t GAME_OVER_PAUSE_MS = 500;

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

void ChangeMaze(Game& game, Platform& platform) {
    World& world = game.world;
    ++world.levelIndex;
    RenderPlayfield(game, platform);
    if (world.levelIndex == MAZE_COUNT) {
        world.levelIndex = 0;
    }
    LoadMaze(world.grid, world.levelIndex);
    PlayEffect(platform, EFFECT_NEW_LEVEL, EFFECT_SYNC);
    PlayerToStart(world.player);
    for (Ghost& ghost : world.ghosts) {
        RestartGhost(ghost, game.random);
    }
}

void EatPills(Game& game, Platform& platform) {
    World& world = game.world;
    Player& player = world.player;
    if (CellOrWall(world.grid, player.x, player.y) == CELL_PILL) {
        PlayEffect(platform, EFFECT_PILL, EFFECT_ASYNC);
        SetCell(world.grid, player.x, player.y, CELL_EMPTY);
        player.score += PILL_POINTS;
    }
    if (CellOrWall(world.grid, player.x, player.y) == CELL_POWER_PILL) {
        PlayEffect(platform, EFFECT_POWER_PILL, EFFECT_ASYNC);
        SetCell(world.grid, player.x, player.y, CELL_EMPTY);
        player.score += POWER_PILL_POINTS;
        StartFright(world, platform.TickCount());
    }
}

void RunGameOverSequence(Game& game, Platform& platform) {
    game.flow.gameState = STATE_GAME_OVER;
    StopMusic(game.music, platform);
    DrawGameOverBanner(platform);
    Present(platform, game.clientSize, RASTER_COPY);
    PlayEffect(platform, EFFECT_GAME_OVER, EFFECT_SYNC);
    platform.SleepMs(GAME_OVER_PAUSE_MS);
    HighScoreEntryStep(game, platform);
    game.flow.phaseStart = platform.TickCount();
}

void MeetGhost(Game& game, Platform& platform) {
    World& world = game.world;
    Player& player = world.player;
    for (Ghost& ghost : world.ghosts) {
        if (ghost.x != player.x || ghost.y != player.y) {
            continue;
        }
        if (ghost.blue) {
            PlayEffect(platform, EFFECT_GHOST_EATEN, EFFECT_ASYNC);
            player.score += GHOST_POINTS;
            GhostToStart(ghost);
            EndFright(ghost);
            return;
        }
        PlayEffect(platform, EFFECT_DEATH, EFFECT_ASYNC);
        --player.lives;
        PlayDeathSequence(game, platform);
        if (player.lives == 0) {
            RunGameOverSequence(game, platform);
        }
        return;
    }
}

} // namespace

void ResolveTick(Game& game, Platform& platform) {
    if (!PillsLeft(game.world.grid)) {
        ChangeMaze(game, platform);
        return;
    }
    EatPills(game, platform);
    UpdateFright(game.world, platform.TickCount());
    MeetGhost(game, platform);
}

void PlayDeathSequence(Game& game, Platform& platform) {
    World& world = game.world;
    RenderPlayfield(game, platform);
    for (int32_t k = 0; k < DEATH_FRAMES; ++k) {
        DrawTile(platform, TILE_SIZE * world.player.x, TILE_SIZE * world.player.y,
                 TILE_DEATH_FIRST + k);
        Present(platform, game.clientSize, RASTER_COPY);
        platform.SleepMs(DEATH_FRAME_MS);
    }
    for (Ghost& ghost : world.ghosts) {
        ReturnGhostAfterDeath(ghost, game.random);
    }
    PlayerToStart(world.player);
}

} // namespace glomper
