#include "core/attract/stars.h"

#include "core/game.h"

namespace glomper {
namespace {

constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t BLACK = 0x000000;

// A client area of zero width or height has no place to put a star: it goes to 0 on that axis
// rather than dividing by zero.
int32_t PlaceWithin(int32_t value, int32_t size) {
    return size > 0 ? value % size : 0;
}

} // namespace

void InitStars(Game& game) {
    for (Star& star : game.stars) {
        star.x = PlaceWithin(Rand(game.random), game.clientSize.width);
        star.y = PlaceWithin(Rand(game.random), game.clientSize.height);
        star.speed = 2 + 2 * (Rand(game.random) % 4);
    }
}

void UpdateStars(Game& game, Platform& platform) {
    for (Star& star : game.stars) {
        platform.PutPixel(star.x, star.y, BLACK);
        star.x -= star.speed;
        if (star.x <= 5) {
            star.x = BACK_BUFFER_WIDTH;
        }
        platform.PutPixel(star.x, star.y, WHITE);
    }
}

} // namespace glomper
