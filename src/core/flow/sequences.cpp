/*
 * Plays the sequences that interrupt a tick as a chain of beats, without ever blocking. A Start
 * function shows the first picture and sets flow.beat, WaitOf turns the beat into what the front
 * end has to wait for, and EndBeat moves on to the next beat or back to BEAT_NONE. A last death
 * runs through the death frames, the game-over sound, a pause and, if the score qualifies, the
 * name. flow.beat and flow.deathFrame hold the whole position in a sequence.
 */
#include "core/flow/sequences.h"

#include "core/audio/effects.h"
#include "core/flow/render_playfield.h"
#include "core/gfx/tiles.h"
#include "core/ghosts/ghost_start.h"
#include "core/scores/high_score_file.h"
#include "core/scores/high_score_step.h"
#include "core/scores/high_score_table.h"
#include "core/world/mazes.h"
#include "core/world/player_movement.h"

namespace glomper {
namespace {

// The new maze is already in the grid by now; player and ghosts take their starting places only
// when the sound is over.
void EndMazeChange(Game& game) {
    game.flow.beat = BEAT_NONE;
    PlayerToStart(game.world.player);
    for (Ghost& ghost : game.world.ghosts) {
        RestartGhost(ghost, game.random);
    }
}

// Draws over the player's cell alone; the rest of the picture is what StartDeathSequence rendered.
void ShowDeathFrame(Game& game, Platform& platform) {
    const Player& player = game.world.player;
    DrawTile(platform, TILE_SIZE * player.x, TILE_SIZE * player.y,
             TILE_DEATH_FIRST + game.flow.deathFrame);
    Present(platform, game.clientSize, RASTER_COPY);
}

// Runs after NextDeathFrame has cleared the beat and sets a new one, so the interrupted tick stays
// held.
void StartGameOver(Game& game, Platform& platform) {
    game.flow.gameState = STATE_GAME_OVER;
    StopMusic(game.music, platform);
    DrawGameOverBanner(platform);
    Present(platform, game.clientSize, RASTER_COPY);
    game.flow.beat = BEAT_GAME_OVER_SOUND;
}

// The hold of the game-over state starts once the sequence is done.
void EndGameOver(Game& game, Platform& platform) {
    game.flow.beat = BEAT_NONE;
    game.flow.phaseStart = platform.TickCount();
}

void NextDeathFrame(Game& game, Platform& platform) {
    World& world = game.world;
    ++game.flow.deathFrame;
    // StartDeathSequence has shown frame 0, so this shows frames 1 to DEATH_FRAMES - 1. The call
    // after the last frame's wait falls through to the clean-up.
    if (game.flow.deathFrame < DEATH_FRAMES) {
        ShowDeathFrame(game, platform);
        return;
    }
    game.flow.beat = BEAT_NONE;
    game.flow.deathFrame = 0;
    for (Ghost& ghost : world.ghosts) {
        ReturnGhostAfterDeath(ghost, game.random);
    }
    PlayerToStart(world.player);
    // MeetGhost took the life before the sequence began, so zero means that the last one is gone.
    if (world.player.lives == 0) {
        StartGameOver(game, platform);
    }
}

} // namespace

void StartMazeChange(Game& game, Platform& platform) {
    World& world = game.world;
    ++world.levelIndex;
    // Drawn before LoadMaze, so the cleared maze stays on screen while the sound plays. The wrap
    // below comes after the drawing: from the last maze, MAZE_COUNT - 1, the index reaches
    // MAZE_COUNT and returns to 0.
    RenderPlayfield(game, platform);
    if (world.levelIndex == MAZE_COUNT) {
        world.levelIndex = 0;
    }
    LoadMaze(world.grid, world.levelIndex);
    game.flow.beat = BEAT_NEW_MAZE_SOUND;
}

void StartDeathSequence(Game& game, Platform& platform) {
    // Rendered first, as it redraws the player's cell and would cover the death frame.
    RenderPlayfield(game, platform);
    game.flow.deathFrame = 0;
    game.flow.beat = BEAT_DEATH_FRAME;
    ShowDeathFrame(game, platform);
}

void EndBeat(Game& game, Platform& platform) {
    switch (game.flow.beat) {
    case BEAT_NEW_MAZE_SOUND:
        EndMazeChange(game);
        break;
    case BEAT_DEATH_FRAME:
        NextDeathFrame(game, platform);
        break;
    case BEAT_GAME_OVER_SOUND:
        game.flow.beat = BEAT_GAME_OVER_PAUSE;
        break;
    case BEAT_GAME_OVER_PAUSE:
        // The table is taken up before the comparison, so the score is judged against the table as
        // it stands now.
        TakeUpHighScores(game, platform);
        if (QualifiesForTable(game.highScores.table, game.world.player.score)) {
            game.flow.beat = BEAT_NAME;
        } else {
            EndGameOver(game, platform);
        }
        break;
    // Time or sound running out cannot end the name beat; only TakeHighScoreName does.
    case BEAT_NAME:
    case BEAT_NONE:
        break;
    }
}

void TakeHighScoreName(Game& game, Platform& platform, std::string_view typed) {
    // Keeps a stray name from reaching the table or restarting the game-over hold.
    if (game.flow.beat != BEAT_NAME) {
        return;
    }
    AcceptHighScoreName(game, platform, typed);
    EndGameOver(game, platform);
}

// Derived from the beat alone and changes nothing, so asking repeatedly gives the same wait until
// the beat ends.
Wait WaitOf(const Game& game) {
    switch (game.flow.beat) {
    case BEAT_NEW_MAZE_SOUND:
        return {WAIT_SOUND, 0, EFFECT_NEW_LEVEL, {}};
    case BEAT_DEATH_FRAME:
        return {WAIT_TIME, DEATH_FRAME_MS, nullptr, {}};
    case BEAT_GAME_OVER_SOUND:
        return {WAIT_SOUND, 0, EFFECT_GAME_OVER, {}};
    case BEAT_GAME_OVER_PAUSE:
        return {WAIT_TIME, GAME_OVER_PAUSE_MS, nullptr, {}};
    case BEAT_NAME:
        return {WAIT_NAME, 0, nullptr, game.highScores.entryName.data()};
    case BEAT_NONE:
        break;
    }
    return {};
}

} // namespace glomper
