#pragma once

#include <cstdint>

#include "core/platform.h"

namespace glomper {

// A 1-based tile number of the sprite atlas; 1 or less all name tile 1.
using TileIndex = int32_t;

constexpr int32_t TILE_SIZE = 20;
constexpr int32_t ATLAS_COLUMNS = 10;
constexpr int32_t ATLAS_ROWS = 8;

struct TileSource {
    int32_t x;
    int32_t y;
};

// The top-left corner of a tile's square in the atlas.
TileSource TileSourceOf(TileIndex tile);

// Copies one tile opaquely to pixel (x, y) of the back buffer; returns the copy's success flag.
int32_t DrawTile(Platform& platform, int32_t x, int32_t y, TileIndex tile);

} // namespace glomper
