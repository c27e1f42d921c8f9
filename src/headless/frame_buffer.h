#pragma once

#include <cstdint>
#include <vector>

namespace glomper {

// An RGB picture, three bytes a pixel, row by row from the top.
struct FrameBuffer {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
};

FrameBuffer MakeFrameBuffer(int32_t width, int32_t height);

bool Contains(const FrameBuffer& frame, int32_t x, int32_t y);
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
