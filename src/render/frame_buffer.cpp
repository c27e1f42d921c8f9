#include "render/frame_buffer.h"

#include <algorithm>
#include <cstring>

#include "core/gfx/colours.h"
#include "core/gfx/tiles.h"

namespace glomper {
namespace {

size_t OffsetOf(const FrameBuffer& frame, int32_t x, int32_t y) {
    return static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x);
}

// Copies `rows` rows of COLUMNS pixels. With the width fixed here each row's copy compiles to
// a few moves rather than a call into the library.
template <size_t COLUMNS>
void CopyFixedRows(uint32_t* to, size_t toStride, const uint32_t* from, size_t fromStride,
                   int32_t rows) {
    for (int32_t row = 0; row < rows; ++row, to += toStride, from += fromStride) {
        std::memcpy(to, from, COLUMNS * sizeof(uint32_t));
    }
}

// Sets `count` pixels from `first` on: a block of them one by one, then copies of that block,
// which stays in the nearest cache. The library's block copies outrun a store a pixel.
void FillPixels(uint32_t* first, size_t count, uint32_t pixel) {
    constexpr size_t BLOCK = 1024;
    const size_t block = std::min(count, BLOCK);
    std::fill(first, first + block, pixel);
    for (size_t done = block; done < count; done += block) {
        std::memcpy(first + done, first, std::min(block, count - done) * sizeof(uint32_t));
    }
}

} // namespace

FrameBuffer MakeFrameBuffer(int32_t width, int32_t height) {
    return {width, height,
            std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height),
                                  PixelOf(COLOUR_BLACK))};
}

bool Contains(const FrameBuffer& frame, int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < frame.width && y < frame.height;
}

uint32_t PixelAt(const FrameBuffer& frame, int32_t x, int32_t y) {
    return RgbOf(frame.pixels[OffsetOf(frame, x, y)]);
}

void SetPixelRgb(FrameBuffer& frame, int32_t x, int32_t y, uint32_t rgb) {
    if (Contains(frame, x, y)) {
        frame.pixels[OffsetOf(frame, x, y)] = PixelOf(rgb);
    }
}

void FillRect(FrameBuffer& frame, int32_t x, int32_t y, int32_t width, int32_t height,
              uint32_t rgb) {
    const int32_t left = std::max(x, 0);
    const int32_t top = std::max(y, 0);
    const int32_t right = std::min(x + width, frame.width);
    const int32_t bottom = std::min(y + height, frame.height);
    if (left >= right || top >= bottom) {
        return;
    }
    const uint32_t pixel = PixelOf(rgb);
    const auto columns = static_cast<size_t>(right - left);
    if (columns == static_cast<size_t>(frame.width)) {
        // Whole rows lie one after another: one span.
        FillPixels(frame.pixels.data() + OffsetOf(frame, 0, top),
                   columns * static_cast<size_t>(bottom - top), pixel);
        return;
    }
    for (int32_t row = top; row < bottom; ++row) {
        FillPixels(frame.pixels.data() + OffsetOf(frame, left, row), columns, pixel);
    }
}

void CopySquare(const FrameBuffer& source, int32_t srcX, int32_t srcY, FrameBuffer& target,
                int32_t x, int32_t y, int32_t size) {
    // Clip against the target, then against the source, moving both corners together.
    const int32_t left = std::max({0, -x, -srcX});
    const int32_t top = std::max({0, -y, -srcY});
    const int32_t right = std::min({size, target.width - x, source.width - srcX});
    const int32_t bottom = std::min({size, target.height - y, source.height - srcY});
    if (left >= right || top >= bottom) {
        return;
    }
    uint32_t* to = target.pixels.data() + OffsetOf(target, x + left, y + top);
    const uint32_t* from = source.pixels.data() + OffsetOf(source, srcX + left, srcY + top);
    const auto toStride = static_cast<size_t>(target.width);
    const auto fromStride = static_cast<size_t>(source.width);
    const int32_t rows = bottom - top;
    const int32_t columns = right - left;
    if (columns == TILE_SIZE) {
        CopyFixedRows<TILE_SIZE>(to, toStride, from, fromStride, rows);
        return;
    }
    for (int32_t row = 0; row < rows; ++row, to += toStride, from += fromStride) {
        std::memcpy(to, from, static_cast<size_t>(columns) * sizeof(uint32_t));
    }
}

} // namespace glomper
