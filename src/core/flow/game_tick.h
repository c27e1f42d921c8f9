#pragma once

#include "core/entry_points.h"

namespace glomper {

constexpr uint32_t GAME_OVER_HOLD_MS = 5000;

// A fresh world at maze 0 in the title state.
void ResetGame(Game& game, Platform& platform);
// The New Game command: abandons whatever runs and starts play with the first frame shown.
void NewGame(Game& game, Platform& platform);
// The Pause Game command.
void TogglePause(Game& game);
// Losing the activation pauses a running game; `active` is non-zero when being activated.
void DeactivationPause(Game& game, uint32_t active);

} // namespace glomper
