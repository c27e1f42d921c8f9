/*
 * Draws the two pills as shaded balls and the scores as small centred text, each in its own tile.
 */
#include "pills.h"

#include "ball.h"
#include "font.h"
#include "palette.h"
#include "tiles.h"

#include <array>
#include <string_view>

namespace {

constexpr BallColours PILL_COLOURS{PAL_PILL, PAL_PILL_SHADE, PAL_PILL_LIGHT};

void DrawPill(Canvas& sheet, int tile, int radius) {
    // Centre and radius are in half pixels, so a radius of 8 gives a pill 8 pixels across.
    FillBall(sheet, {2 * TileLeft(tile) + TILE_SIZE, 2 * TileTop(tile) + TILE_SIZE, radius, radius},
             PILL_COLOURS);
}

} // namespace

void DrawPillTiles(Canvas& sheet) {
    DrawPill(sheet, TILE_PILL, 8);
    DrawPill(sheet, TILE_POWER_PILL, 14);

    const Font& font = SmallFont();
    const std::array<std::string_view, 3> scores = {"200", "400", "600"};
    for (int index = 0; index < static_cast<int>(scores.size()); ++index) {
        // The score tiles must be numbered consecutively, in the order of the strings.
        const int tile = TILE_SCORE_200 + index;
        DrawCentredText(sheet, font, scores[index], TileLeft(tile), TILE_SIZE,
                        TileTop(tile) + (TILE_SIZE - font.height) / 2, PAL_PILL);
    }
}
