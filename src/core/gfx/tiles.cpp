/*
 * Turns a tile number into its atlas square and copies that square to the back buffer.
 */
#include "core/gfx/tiles.h"

namespace glomper {

void DrawTile(Platform& platform, int32_t x, int32_t y, TileIndex tile) {
    const TileSource source = TileSourceOf(tile);
    platform.CopyTile(source.x, source.y, x, y);
}

} // namespace glomper
