#include "core/gfx/presentation.h"

#include "core/gfx/tiles.h"

namespace glomper {

void Present(Platform& platform, const ClientSize& clientSize, RasterOp op) {
    platform.PresentBuffer(op, clientSize.width, clientSize.height);
}

void ClearBackBuffer(Platform& platform) {
    platform.FillBlack(0, 0, BACK_BUFFER_WIDTH, BACK_BUFFER_HEIGHT);
}

void DrawBanner(Platform& platform, int32_t first, int32_t end, int32_t topBase,
                int32_t bottomBase) {
    for (int32_t e = first; e < end; ++e) {
        const int32_t x = 120 + TILE_SIZE * e;
        DrawTile(platform, x, 200, e + topBase);
        DrawTile(platform, x, 220, e + bottomBase);
    }
}

// Banner column e shows tile e + base: each base puts the first tile of its run at the run's
// first column.
void DrawPausedBanner(Platform& platform) {
    DrawBanner(platform, 1, 7, TILE_BANNER_GHOST - 1, TILE_BANNER_GHOST + ATLAS_COLUMNS - 1);
}

void DrawGameOverBanner(Platform& platform) {
    DrawBanner(platform, 1, 3, TILE_BANNER_GHOST - 1, TILE_BANNER_GHOST + ATLAS_COLUMNS - 1);
    DrawBanner(platform, 3, 7, TILE_GAME_OVER_PANEL - 3, TILE_GAME_OVER_PANEL + ATLAS_COLUMNS - 3);
}

} // namespace glomper
