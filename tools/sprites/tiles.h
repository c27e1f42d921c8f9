#pragma once

// The atlas's tile numbers and geometry are the game's own.
#include "core/gfx/tile_numbers.h"

using glomper::ATLAS_COLUMNS;
using glomper::ATLAS_HEIGHT;
using glomper::ATLAS_WIDTH;
using glomper::MOUTH_FRAMES;
using glomper::TILE_SIZE;
using enum glomper::TileNumber;

constexpr int TileLeft(int tile) {
    return glomper::TileSourceOf(tile).x;
}
constexpr int TileTop(int tile) {
    return glomper::TileSourceOf(tile).y;
}
