#pragma once

#include <cstdint>

#include "core/gfx/tile_numbers.h"
#include "core/platform.h"

namespace glomper {

// Copies one tile opaquely to pixel (x, y) of the back buffer.
void DrawTile(Platform& platform, int32_t x, int32_t y, TileIndex tile);

} // namespace glomper
