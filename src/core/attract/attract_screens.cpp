/*
 * Shows the two screens that alternate while nobody plays, the title and the score table.
 * AttractFrame is the step for a tick: it draws stars first and one screen over them, presents the
 * result, then compares the clock with flow.phaseStart to decide whether the next tick shows the
 * other screen. The two Draw functions only fill the back buffer, so a caller has to clear before
 * them and present after them. ScoresRowAt undoes the row layout of DrawScoresScreen, which is why
 * both work from the same constants.
 */
#include "core/attract/attract_screens.h"

#include <cstdio>

#include "core/attract/stars.h"
#include "core/gfx/tiles.h"
#include "core/scores/high_score_file.h"
#include "core/scores/high_score_table.h"
#include "core/timing.h"
#include "core/world/points.h"

namespace glomper {
namespace {

constexpr const char* CREDIT_LINE = "Written by the Glomper team";

void DrawBorder(Platform& platform) {
    for (int32_t v = 20; v <= 380; v += TILE_SIZE) {
        DrawTile(platform, v, 0, CELL_WALL_H);
        DrawTile(platform, v, 400, CELL_WALL_H);
        DrawTile(platform, 0, v, CELL_WALL_V);
        DrawTile(platform, 380, v, CELL_WALL_V);
    }
    // With 20-pixel tiles the loop's last horizontal pieces land at x 380, on the two right-hand
    // corners, so the corner tiles have to be drawn after the loop.
    DrawTile(platform, 0, 0, CELL_WALL_TL);
    DrawTile(platform, 380, 0, CELL_WALL_TR);
    DrawTile(platform, 0, 400, CELL_WALL_BL);
    DrawTile(platform, 380, 400, CELL_WALL_BR);
}

// A large ghost: two tiles over two, the lower pair one atlas row further on.
void DrawPortrait(Platform& platform, int32_t top, TileIndex upperLeft) {
    DrawTile(platform, 110, top, upperLeft);
    DrawTile(platform, 130, top, upperLeft + 1);
    DrawTile(platform, 110, top + 20, upperLeft + ATLAS_COLUMNS);
    DrawTile(platform, 130, top + 20, upperLeft + ATLAS_COLUMNS + 1);
}

// A pill and what eating it scores.
void DrawPillWorth(Platform& platform, int32_t y, CellCode pill, uint32_t points) {
    DrawTile(platform, 120, y, pill);
    char text[20] = {};
    std::snprintf(text, sizeof text, "%u POINTS", static_cast<unsigned>(points));
    platform.WriteText(200, y, text);
}

void DrawCredit(Platform& platform) {
    platform.WriteText(100, 380, CREDIT_LINE);
}

} // namespace

void DrawTitleScreen(Game&, Platform& platform) {
    DrawBorder(platform);
    DrawPortrait(platform, 60, TILE_PORTRAIT_RED);
    platform.WriteText(200, 70, "SHADOW");
    DrawPortrait(platform, 120, TILE_PORTRAIT_GOLD);
    platform.WriteText(200, 130, "BASHFUL");
    DrawPortrait(platform, 180, TILE_PORTRAIT_CYAN);
    platform.WriteText(200, 190, "SPEEDY");
    DrawPillWorth(platform, 240, CELL_PILL, PILL_POINTS);
    DrawPillWorth(platform, 280, CELL_POWER_PILL, POWER_PILL_POINTS);
    DrawCredit(platform);
}

void DrawScoresScreen(Game& game, Platform& platform) {
    DrawBorder(platform);
    platform.WriteText(130, 30, "HIGH SCORE TABLE");
    for (int32_t i = 0; i < HIGH_SCORE_ROWS; ++i) {
        const HighScoreEntry& entry = game.highScores.table[static_cast<size_t>(i)];
        // Row 2, for example, is drawn at 75 + 25 * 2 = 125; ScoresRowAt relies on this same
        // formula.
        const int32_t y = SCORES_FIRST_ROW_Y + SCORES_ROW_HEIGHT * i;
        char score[12] = {};
        std::snprintf(score, sizeof score, "%u", static_cast<unsigned>(entry.score));
        platform.WriteText(100, y, score);
        const std::string_view name = NameOf(entry.name);
        // An entry with an empty name still shows its score.
        if (!name.empty()) {
            platform.WriteText(200, y, name);
        }
    }
    DrawCredit(platform);
}

int32_t ScoresRowAt(int32_t y) {
    // Tested before the division because integer division rounds towards zero: a y of 60 would
    // give -15 / 25 = 0 and pass for the first row.
    if (y < SCORES_FIRST_ROW_Y) {
        return -1;
    }
    // The whole height of a row counts as that row: y 125 to 149 all give 2.
    const int32_t row = (y - SCORES_FIRST_ROW_Y) / SCORES_ROW_HEIGHT;
    return row < HIGH_SCORE_ROWS ? row : -1;
}

void AttractFrame(Game& game, Platform& platform) {
    KeepMusicPlaying(game.music, platform, INTRO_MUSIC);
    // The screens draw only their own tiles and text, so without this clear the previous screen
    // would show through the new one.
    ClearBackBuffer(platform);
    UpdateStars(game.stars, platform);
    if (game.flow.gameState == STATE_TITLE) {
        DrawTitleScreen(game, platform);
    } else {
        DrawScoresScreen(game, platform);
    }
    Present(platform, game.clientSize, RASTER_COPY);
    const uint32_t now = platform.TickCount();
    if (PhaseOver(now, game.flow.phaseStart, ATTRACT_SCREEN_MS)) {
        game.flow.gameState = game.flow.gameState == STATE_TITLE ? STATE_SCORES : STATE_TITLE;
        // The new phase is timed from this tick, not from the moment the old one ran out, so a
        // late tick does not shorten the next screen.
        game.flow.phaseStart = now;
        // The table is taken up on each turn to the scores screen, before the next tick draws its
        // rows.
        if (game.flow.gameState == STATE_SCORES) {
            TakeUpHighScores(game, platform);
        }
        // Leaves no trace of the old screen for a repaint that comes before the next tick.
        ClearBackBuffer(platform);
    }
}

} // namespace glomper
