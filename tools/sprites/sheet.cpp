/*
 * Assembles the whole sheet on one canvas by letting each drawing module fill its own tiles. The
 * canvas starts black because the player's open mouth is left unpainted and shows the background.
 */
#include "sheet.h"

#include "banner.h"
#include "ghost.h"
#include "palette.h"
#include "pills.h"
#include "player.h"
#include "tiles.h"
#include "walls.h"

#include <array>

namespace {

// Both ends are included, so {44, 50} covers seven tiles.
struct TileRun {
    int first;
    int last;
};

// Unused places of the sheet are white.
constexpr std::array<TileRun, 3> SPARE_TILES = {{{40, 40}, {44, 50}, {54, 60}}};

void FillSpareTiles(Canvas& sheet) {
    for (const TileRun run : SPARE_TILES) {
        for (int tile = run.first; tile <= run.last; ++tile) {
            FillRect(sheet, TileLeft(tile), TileTop(tile), TILE_SIZE, TILE_SIZE, PAL_WHITE);
        }
    }
}

} // namespace

Canvas DrawSheet() {
    Canvas sheet = MakeCanvas(ATLAS_WIDTH, ATLAS_HEIGHT, PAL_BLACK);
    FillSpareTiles(sheet);
    DrawWalls(sheet);
    DrawGhostTiles(sheet);
    DrawPillTiles(sheet);
    DrawPlayerTiles(sheet);
    DrawBannerTiles(sheet);
    return sheet;
}
