// The attract screens' stars: plain records, which attract/stars.h places and moves.
#pragma once

#include <array>
#include <cstdint>

namespace glomper {

constexpr int32_t STAR_COUNT = 20;

struct Star {
    int32_t x = 0;
    int32_t y = 0;
    // Pixels moved to the left per tick: 2, 4, 6 or 8.
    int32_t speed = 0;
};

using Starfield = std::array<Star, STAR_COUNT>;

} // namespace glomper
