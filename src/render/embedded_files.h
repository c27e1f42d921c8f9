#pragma once

#include <cstdint>
#include <span>

namespace glomper {

// The bytes of res/sprites.bmp, built in so every software-drawn game shows the very atlas
// that the Windows program carries as a resource.
std::span<const uint8_t> EmbeddedAtlas();

// The bytes of res/glyphs.bin, the text face drawn into the back buffer.
std::span<const uint8_t> EmbeddedGlyphSheet();

} // namespace glomper
