#pragma once

#include <array>
#include <cstdint>

namespace glomper {

struct ClientSize;
struct Platform;
struct Random;

constexpr int32_t STAR_COUNT = 20;

struct Star {
    int32_t x = 0;
    int32_t y = 0;
    // Pixels moved to the left per tick: 2, 4, 6 or 8.
    int32_t speed = 0;
};

using Starfield = std::array<Star, STAR_COUNT>;

// Places every star at random over the client area.
void InitStars(Starfield& stars, Random& random, const ClientSize& clientSize);
// Moves every star left by its speed, erasing it at its old place and drawing it at its new.
void UpdateStars(Starfield& stars, Platform& platform);

} // namespace glomper
