#include "banner.h"

#include "font.h"
#include "ghost.h"
#include "palette.h"
#include "tiles.h"

#include <algorithm>
#include <string_view>

namespace {

// A banner as shown: six tiles wide, two high. The ghost covers its first two tiles.
constexpr int BANNER_WIDTH = 6 * TILE_SIZE;
constexpr int GHOST_WIDTH = 2 * TILE_SIZE;

// The panel's rectangle in banner pixels, inclusive, and the radius of its rounded corners.
constexpr int PANEL_LEFT = 8;
constexpr int PANEL_RIGHT = BANNER_WIDTH - 1;
constexpr int PANEL_TOP = 7;
constexpr int PANEL_BOTTOM = 32;
constexpr int PANEL_CORNER = 4;

constexpr int TEXT_TOP = 15;

// How far, in half pixels, a pixel centre reaches into a corner zone along one axis.
int IntoCorner(int centre, int first, int last) {
    const int low = 2 * (first + PANEL_CORNER) - centre;
    const int high = centre - 2 * (last + 1 - PANEL_CORNER);
    return std::max({low, high, 0});
}

bool InPanel(int x, int y) {
    if (x < PANEL_LEFT || x > PANEL_RIGHT || y < PANEL_TOP || y > PANEL_BOTTOM) {
        return false;
    }
    const int intoX = IntoCorner(HalfCentre(x), PANEL_LEFT, PANEL_RIGHT);
    const int intoY = IntoCorner(HalfCentre(y), PANEL_TOP, PANEL_BOTTOM);
    return intoX * intoX + intoY * intoY <= 4 * PANEL_CORNER * PANEL_CORNER;
}

bool OnOutline(int x, int y) {
    return !InPanel(x - 1, y) || !InPanel(x + 1, y) || !InPanel(x, y - 1) || !InPanel(x, y + 1);
}

// Draws banner columns from `firstColumn` on, with banner column 0 at sheet column `originX`.
void DrawPanel(Canvas& sheet, int originX, int firstColumn) {
    const int top = TileTop(TILE_BANNER_GHOST);
    for (int y = 0; y < 2 * TILE_SIZE; ++y) {
        for (int x = firstColumn; x < BANNER_WIDTH; ++x) {
            if (InPanel(x, y)) {
                PutPixel(sheet, originX + x, top + y,
                         OnOutline(x, y) ? PAL_PANEL_OUTLINE : PAL_PANEL);
            }
        }
    }
}

// White capitals with a dark shadow, centred over `width` banner columns from `firstColumn`.
void DrawCaption(Canvas& sheet, int originX, int firstColumn, int width, std::string_view text) {
    const int top = TileTop(TILE_BANNER_GHOST) + TEXT_TOP;
    const Font& font = BannerFont();
    DrawCentredText(sheet, font, text, originX + firstColumn + 1, width, top + 1, PAL_PANEL_SHADOW);
    DrawCentredText(sheet, font, text, originX + firstColumn, width, top, PAL_WHITE);
}

} // namespace

void DrawBannerTiles(Canvas& sheet) {
    const int pausedOrigin = TileLeft(TILE_BANNER_GHOST);
    DrawPanel(sheet, pausedOrigin, 0);
    DrawCaption(sheet, pausedOrigin, GHOST_WIDTH, 3 * TILE_SIZE, "PAUSED");

    // The game-over panel is shown right after the ghost tiles, so its sheet columns begin at
    // banner column GHOST_WIDTH.
    const int gameOverOrigin = TileLeft(TILE_GAME_OVER_PANEL) - GHOST_WIDTH;
    DrawPanel(sheet, gameOverOrigin, GHOST_WIDTH);
    DrawCaption(sheet, gameOverOrigin, GHOST_WIDTH, BANNER_WIDTH - GHOST_WIDTH, "GAME OVER");

    const int inset = (GHOST_WIDTH - GHOST_LARGE.sizePixels) / 2;
    DrawGhost(sheet, pausedOrigin + inset, TileTop(TILE_BANNER_GHOST) + inset, GHOST_LARGE,
              GHOST_RED);
}
