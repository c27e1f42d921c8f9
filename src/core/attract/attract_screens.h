#pragma once

#include "core/game.h"

namespace glomper {

constexpr uint32_t ATTRACT_SCREEN_MS = 15000;

// One tick in either attract state: music, stars, the screen, and the switch to the other
// screen once its time is up.
void AttractFrame(Game& game, Platform& platform);

void DrawTitleScreen(Game& game, Platform& platform);
void DrawScoresScreen(Game& game, Platform& platform);

// The row of the table that the scores screen shows at `y` in the back buffer, or -1 where it
// shows none: for a front end that lets the player point at a row.
int32_t ScoresRowAt(int32_t y);

} // namespace glomper
