#pragma once

#include <cstdint>

namespace glomper {

// What the player scores for what it eats; the title screen shows the pills' worth.
constexpr uint32_t PILL_POINTS = 10;
constexpr uint32_t POWER_PILL_POINTS = 50;
constexpr uint32_t GHOST_POINTS = 200;

} // namespace glomper
