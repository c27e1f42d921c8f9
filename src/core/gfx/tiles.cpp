#include "core/gfx/tiles.h"

namespace glomper {

TileSource TileSourceOf(TileIndex tile) {
    if (tile <= 1) {
        return {0, 0};
    }
    return {TILE_SIZE * ((tile - 1) % ATLAS_COLUMNS), TILE_SIZE * ((tile - 1) / ATLAS_COLUMNS)};
}

int32_t DrawTile(Platform& platform, int32_t x, int32_t y, TileIndex tile) {
    const TileSource source = TileSourceOf(tile);
    return platform.CopyTile(source.x, source.y, x, y) ? 1 : 0;
}

} // namespace glomper
