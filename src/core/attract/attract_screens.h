#pragma once

#include "core/game.h"

namespace glomper {

constexpr uint32_t ATTRACT_SCREEN_MS = 15000;

// One tick in either attract state: music, stars, the screen, and the switch to the other
// screen once its time is up.
void AttractFrame(Game& game, Platform& platform);

void DrawTitleScreen(Game& game, Platform& platform);
void DrawScoresScreen(Game& game, Platform& platform);

} // namespace glomper
