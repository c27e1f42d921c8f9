#pragma once

#include "core/game.h"

namespace glomper {

constexpr uint32_t ATTRACT_SCREEN_MS = 15000;

// Where the table screen draws its rows: the first row's top and each row's height.
constexpr int32_t SCORES_FIRST_ROW_Y = 75;
constexpr int32_t SCORES_ROW_HEIGHT = 25;

// The row of the table screen drawn at height `y` of the picture, or -1 outside the rows.
int32_t ScoresRowAt(int32_t y);

// One tick in either attract state: music, stars, the screen, and the switch to the other
// screen once its time is up.
void AttractFrame(Game& game, Platform& platform);

void DrawTitleScreen(Game& game, Platform& platform);
void DrawScoresScreen(Game& game, Platform& platform);

} // namespace glomper
