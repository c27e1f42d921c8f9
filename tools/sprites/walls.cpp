#include "walls.h"

#include "palette.h"
#include "tiles.h"

#include <array>
#include <cstdint>

namespace {

// Across the pipe, from its centre line outwards, one colour per pixel on either side.
constexpr std::array<std::uint8_t, 6> PIPE_PROFILE = {
    PAL_PIPE_STRIPE, PAL_PIPE_LIGHT, PAL_PIPE_BODY, PAL_PIPE_BODY, PAL_PIPE_BODY, PAL_PIPE_EDGE};

// The centre line runs 10 pixels (20 half pixels) from the edge or the corner it is drawn around.
constexpr int CENTRE_DISTANCE = 20;

std::int64_t Square(std::int64_t value) {
    return value * value;
}

// Squared distance in half pixels from pixel (x, y) of a wall tile to what its pipe follows:
// the top or left edge for the straight pipes, the corner it bends around for the others.
std::int64_t AnchorDistanceSquared(int tile, int x, int y) {
    const int px = HalfCentre(x);
    const int py = HalfCentre(y);
    const int far = 2 * TILE_SIZE;
    switch (tile) {
    case TILE_WALL_TL:
        return Square(far - px) + Square(far - py);
    case TILE_WALL_TR:
        return Square(px) + Square(far - py);
    case TILE_WALL_BL:
        return Square(far - px) + Square(py);
    case TILE_WALL_BR:
        return Square(px) + Square(py);
    case TILE_WALL_H:
        return Square(py);
    default:
        return Square(px);
    }
}

// Band k holds the pixels less than k + 1 pixels from the centre line; comparing squares keeps
// the bends exact without any square root.
void DrawWallTile(Canvas& sheet, int tile) {
    for (int y = 0; y < TILE_SIZE; ++y) {
        for (int x = 0; x < TILE_SIZE; ++x) {
            const std::int64_t distance = AnchorDistanceSquared(tile, x, y);
            for (int band = 0; band < static_cast<int>(PIPE_PROFILE.size()); ++band) {
                const int reach = 2 * (band + 1);
                if (distance > Square(CENTRE_DISTANCE - reach) &&
                    distance < Square(CENTRE_DISTANCE + reach)) {
                    PutPixel(sheet, TileLeft(tile) + x, TileTop(tile) + y, PIPE_PROFILE[band]);
                    break;
                }
            }
        }
    }
}

} // namespace

void DrawWalls(Canvas& sheet) {
    for (int tile = TILE_WALL_TL; tile <= TILE_WALL_V; ++tile) {
        DrawWallTile(sheet, tile);
    }
}
