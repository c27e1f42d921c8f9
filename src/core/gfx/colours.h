#pragma once

#include <cstdint>

namespace glomper {

// Colours as 0xRRGGBB.
constexpr uint32_t COLOUR_BLACK = 0x000000;
// The stars and every text are white.
constexpr uint32_t COLOUR_WHITE = 0xFFFFFF;

} // namespace glomper
