#include "core/flow/game_tick.h"

#include "core/attract/attract_screens.h"
#include "core/flow/render_playfield.h"
#include "core/flow/resolve_tick.h"
#include "core/ghosts/ghost_movement.h"
#include "core/ghosts/ghost_start.h"
#include "core/scores/high_score_file.h"
#include "core/world/mazes.h"
#include "core/world/player_movement.h"

namespace glomper {
namespace {

void PlayingTick(Game& game, Platform& platform) {
    Srand(game.random, platform.TickCount());
    KeepMusicPlaying(game.music, platform, CHASE_MUSIC);
    MovePlayer(game.world, game.flow.lastKey);
    ResolveTick(game, platform);
    MoveGhosts(game.world, game.random);
    ResolveTick(game, platform);
    RenderPlayfield(game, platform);
}

void GameOverTick(Game& game, Platform& platform) {
    StopMusic(game.music, platform);
    if (PhaseOver(platform.TickCount(), game.flow.phaseStart, GAME_OVER_HOLD_MS)) {
        game.flow.gameState = STATE_TITLE;
        ClearBackBuffer(platform);
    }
}

} // namespace

void GameTick(Game& game, Platform& platform) {
    switch (game.flow.gameState) {
    case STATE_PLAYING:
        PlayingTick(game, platform);
        break;
    case STATE_GAME_OVER:
        GameOverTick(game, platform);
        break;
    case STATE_TITLE:
    case STATE_SCORES:
        AttractFrame(game, platform);
        break;
    default:
        RenderPlayfield(game, platform);
        break;
    }
}

void InitGame(Game& game, Platform& platform) {
    LoadHighScores(game, platform);
    platform.InitGraphics(game.clientSize.width, game.clientSize.height);
    ResetGame(game, platform);
    Present(platform, game.clientSize, RASTER_BLACK);
}

void ResetGame(Game& game, Platform& platform) {
    World& world = game.world;
    world.levelIndex = 0;
    LoadMaze(world.grid, 0);
    game.flow.gameState = STATE_TITLE;
    game.flow.phaseStart = 0;
    platform.ResetTextStyle();
    world.player.x = PLAYER_START_X;
    world.player.y = PLAYER_START_Y;
    world.player.lives = 3;
    world.player.score = 0;
    world.player.spriteBase = TILE_PLAYER_LEFT;
    for (int32_t i = 0; i < GHOST_COUNT; ++i) {
        Ghost& ghost = world.ghosts[static_cast<size_t>(i)];
        RestartGhost(ghost, game.random);
        ghost.sightRange = i + 3;
    }
    InitStars(game.stars, game.random, game.clientSize);
}

void NewGame(Game& game, Platform& platform) {
    StopMusic(game.music, platform);
    game.flow.lastKey = 0;
    ResetGame(game, platform);
    RenderPlayfield(game, platform);
    Present(platform, game.clientSize, RASTER_COPY);
    game.flow.gameState = STATE_PLAYING;
}

void TogglePause(Game& game) {
    if (game.flow.gameState == STATE_PLAYING) {
        game.flow.gameState = STATE_PAUSED;
    } else if (game.flow.gameState == STATE_PAUSED) {
        game.flow.gameState = STATE_PLAYING;
    }
}

void DeactivationPause(Game& game, uint32_t active) {
    if (active == 0 && game.flow.gameState == STATE_PLAYING) {
        game.flow.gameState = STATE_PAUSED;
    }
}

} // namespace glomper
