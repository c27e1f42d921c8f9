/*
 * Runs a played game from reset to game over. A playing tick has two halves, the player's step and
 * the ghosts' steps, each settled by ResolveTick, and ends with a drawing. Either half can start a
 * sequence that sets flow.beat; flow.tickPart then remembers how far the tick has come, so that
 * GoOnWithTick can finish it in a later call.
 */
#include "core/flow/game_tick.h"

#include "core/attract/stars.h"
#include "core/flow/render_playfield.h"
#include "core/flow/resolve_tick.h"
#include "core/flow/sequences.h"
#include "core/ghosts/ghost_movement.h"
#include "core/ghosts/ghost_start.h"
#include "core/timing.h"
#include "core/world/mazes.h"
#include "core/world/player_movement.h"

namespace glomper {

Wait PlayingTick(Game& game, Platform& platform) {
    // The generator is seeded anew from the clock on each playing tick, so the ghosts' random
    // choices depend on the time read here.
    Srand(game.random, platform.TickCount());
    KeepMusicPlaying(game.music, platform, CHASE_MUSIC);
    MovePlayer(game.world, game.flow.lastKey);
    // Set before resolving: if the player's step starts a sequence, the tick still knows that the
    // ghosts have yet to move.
    game.flow.tickPart = TICK_PART_FIRST;
    ResolveTick(game, platform);
    return GoOnWithTick(game, platform);
}

// The ghosts' steps and the playfield come after a death or a new maze as well: only the wait
// comes in between.
Wait GoOnWithTick(Game& game, Platform& platform) {
    Flow& flow = game.flow;
    // Without a sequence the loop runs twice: FIRST moves and resolves the ghosts, SECOND draws
    // and leaves NONE. If the ghosts' step costs a life, the loop stops with SECOND kept, and only
    // the drawing remains once the beats are over.
    while (flow.beat == BEAT_NONE && flow.tickPart != TICK_PART_NONE) {
        if (flow.tickPart == TICK_PART_FIRST) {
            MoveGhosts(game.world, game.random);
            flow.tickPart = TICK_PART_SECOND;
            ResolveTick(game, platform);
        } else {
            flow.tickPart = TICK_PART_NONE;
            RenderPlayfield(game, platform);
        }
    }
    return WaitOf(game);
}

void GameOverTick(Game& game, Platform& platform) {
    // Repeating this on each tick costs nothing, as StopMusic returns at once when no device is
    // open.
    StopMusic(game.music, platform);
    if (PhaseOver(platform.TickCount(), game.flow.phaseStart, GAME_OVER_HOLD_MS)) {
        game.flow.gameState = STATE_TITLE;
        ClearBackBuffer(platform);
    }
}

// Leaves the high score table, the high score on display and the last key as they are; NewGame
// clears the key itself.
void ResetGame(Game& game, Platform& platform) {
    World& world = game.world;
    world.levelIndex = 0;
    LoadMaze(world.grid, 0);
    game.flow.gameState = STATE_TITLE;
    game.flow.phaseStart = 0;
    // Whatever sequence was under way is abandoned with the game.
    game.flow.beat = BEAT_NONE;
    game.flow.deathFrame = 0;
    game.flow.tickPart = TICK_PART_NONE;
    platform.ResetTextStyle();
    PlayerToStart(world.player);
    world.player.lives = STARTING_LIVES;
    world.player.score = 0;
    world.player.spriteBase = TILE_PLAYER_LEFT;
    for (int32_t i = 0; i < GHOST_COUNT; ++i) {
        Ghost& ghost = world.ghosts[static_cast<size_t>(i)];
        RestartGhost(ghost, game.random);
        // The range grows by one from ghost to ghost, so no two ghosts start with the same one.
        ghost.sightRange = FIRST_SIGHT_RANGE + i;
    }
    InitStars(game.stars, game.random, game.clientSize);
}

// The old key is cleared so that it cannot steer the new game. The playing state is set last
// because ResetGame ends in the title state; the chase music starts with the first playing tick.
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

// Regaining the activation does not resume the game: only TogglePause leads back to play.
void DeactivationPause(Game& game, uint32_t active) {
    if (active == 0 && game.flow.gameState == STATE_PLAYING) {
        game.flow.gameState = STATE_PAUSED;
    }
}

} // namespace glomper
