#include "core/attract/stars.h"

#include "core/gfx/colours.h"
#include "core/gfx/presentation.h"
#include "core/random.h"

namespace glomper {
namespace {

// A client area of zero width or height has no place to put a star: it goes to 0 on that axis
// rather than dividing by zero.
int32_t PlaceWithin(int32_t value, int32_t size) {
    return size > 0 ? value % size : 0;
}

} // namespace

void InitStars(Starfield& stars, Random& random, const ClientSize& clientSize) {
    for (Star& star : stars) {
        star.x = PlaceWithin(Rand(random), clientSize.width);
        star.y = PlaceWithin(Rand(random), clientSize.height);
        star.speed = 2 + 2 * (Rand(random) % 4);
    }
}

void UpdateStars(Starfield& stars, Platform& platform) {
    for (Star& star : stars) {
        platform.PutPixel(star.x, star.y, COLOUR_BLACK);
        star.x -= star.speed;
        if (star.x <= 5) {
            star.x = BACK_BUFFER_WIDTH;
        }
        platform.PutPixel(star.x, star.y, COLOUR_WHITE);
    }
}

} // namespace glomper
