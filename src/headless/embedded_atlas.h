#pragma once

#include <cstdint>
#include <span>

namespace glomper {

// The bytes of res/sprites.bmp, built in so the headless game draws the very atlas that the
// Windows program carries as a resource.
std::span<const uint8_t> EmbeddedAtlas();

} // namespace glomper
