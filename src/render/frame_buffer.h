#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace glomper {

// A picture of 32-bit pixels, row by row from the top. Each pixel's bytes in memory are red,
// green, blue and an opaque alpha: what a presentation texture or a canvas takes as it is.
struct FrameBuffer {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

// The pixel for a 0xRRGGBB colour, and back.
constexpr uint32_t PixelOf(uint32_t rgb) {
    const uint32_t r = rgb >> 16 & 0xFFu;
    const uint32_t g = rgb >> 8 & 0xFFu;
    const uint32_t b = rgb & 0xFFu;
    if constexpr (std::endian::native == std::endian::little) {
        return 0xFF000000u | b << 16 | g << 8 | r;
    } else {
        return r << 24 | g << 16 | b << 8 | 0xFFu;
    }
}

constexpr uint32_t RgbOf(uint32_t pixel) {
    if constexpr (std::endian::native == std::endian::little) {
        return (pixel & 0xFFu) << 16 | (pixel & 0xFF00u) | (pixel >> 16 & 0xFFu);
    } else {
        return pixel >> 8;
    }
}

// A black picture.
FrameBuffer MakeFrameBuffer(int32_t width, int32_t height);

bool Contains(const FrameBuffer& frame, int32_t x, int32_t y);
// The 0xRRGGBB colour of a pixel inside the picture.
uint32_t PixelAt(const FrameBuffer& frame, int32_t x, int32_t y);
// Pixels outside the picture are not drawn.
void SetPixelRgb(FrameBuffer& frame, int32_t x, int32_t y, uint32_t rgb);
void FillRect(FrameBuffer& frame, int32_t x, int32_t y, int32_t width, int32_t height,
              uint32_t rgb);
// Copies a square of `size` from `source` at (srcX, srcY) to `target` at (x, y), clipped to
// both pictures.
void CopySquare(const FrameBuffer& source, int32_t srcX, int32_t srcY, FrameBuffer& target,
                int32_t x, int32_t y, int32_t size);

} // namespace glomper
