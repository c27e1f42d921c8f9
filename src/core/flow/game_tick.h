#pragma once

#include "core/flow/wait.h"
#include "core/game.h"
#include "core/platform.h"

namespace glomper {

constexpr uint32_t GAME_OVER_HOLD_MS = 5000;

// The tick of a running game: the player's step and the ghosts' steps, each resolved, then the
// playfield drawn. Returns what it waits for when a resolution started a sequence.
Wait PlayingTick(Game& game, Platform& platform);
// Takes a waiting tick on from where it stands, once its beat is over, up to its next wait or
// its end.
Wait GoOnWithTick(Game& game, Platform& platform);
// The tick of the game-over state: silence, and the title once the hold is over.
void GameOverTick(Game& game, Platform& platform);
// A fresh world at maze 0 in the title state.
void ResetGame(Game& game, Platform& platform);
// The New Game command: abandons whatever runs and starts play with the first frame shown.
void NewGame(Game& game, Platform& platform);
// The Pause Game command.
void TogglePause(Game& game);
// Losing the activation pauses a running game; `active` is non-zero when being activated.
void DeactivationPause(Game& game, uint32_t active);

} // namespace glomper
