/*
 * Draws on a packed RGB picture in memory. Reads and writes find their bytes through OffsetOf,
 * which checks nothing, so each drawing function first drops or clips what lies outside. Colours
 * are passed as 0xRRGGBB and stored red first.
 */
#include "headless/frame_buffer.h"

#include <algorithm>
#include <cstring>

namespace glomper {

FrameBuffer MakeFrameBuffer(int32_t width, int32_t height) {
    return {width, height, std::vector<uint8_t>(static_cast<size_t>(width * height * 3), 0)};
}

bool Contains(const FrameBuffer& frame, int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < frame.width && y < frame.height;
}

// The byte offset of a pixel that must lie inside the picture. With a width of 10, (2, 1) is at (1
// * 10 + 2) * 3 = 36.
static size_t OffsetOf(const FrameBuffer& frame, int32_t x, int32_t y) {
    return (static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)) * 3;
}

// Unlike SetPixelRgb this does not check the position: the caller must, with Contains when in
// doubt.
uint32_t PixelAt(const FrameBuffer& frame, int32_t x, int32_t y) {
    const uint8_t* p = frame.pixels.data() + OffsetOf(frame, x, y);
    return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
}

void SetPixelRgb(FrameBuffer& frame, int32_t x, int32_t y, uint32_t rgb) {
    if (!Contains(frame, x, y)) {
        return;
    }
    uint8_t* p = frame.pixels.data() + OffsetOf(frame, x, y);
    p[0] = static_cast<uint8_t>(rgb >> 16);
    p[1] = static_cast<uint8_t>(rgb >> 8);
    p[2] = static_cast<uint8_t>(rgb);
}

void FillRect(FrameBuffer& frame, int32_t x, int32_t y, int32_t width, int32_t height,
              uint32_t rgb) {
    const int32_t left = std::max(x, 0);
    const int32_t top = std::max(y, 0);
    // Right and bottom are exclusive. With x = -2 and width = 5, left is 0 and right is 3, so
    // three columns are filled.
    const int32_t right = std::min(x + width, frame.width);
    const int32_t bottom = std::min(y + height, frame.height);
    if (left >= right || top >= bottom) {
        return;
    }
    const uint8_t colour[3] = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                               static_cast<uint8_t>(rgb)};
    // When the three bytes are equal, as in black and white, a whole row can be set with one
    // memset.
    const bool grey = colour[0] == colour[1] && colour[1] == colour[2];
    for (int32_t row = top; row < bottom; ++row) {
        uint8_t* p = frame.pixels.data() + OffsetOf(frame, left, row);
        if (grey) {
            std::memset(p, colour[0], static_cast<size_t>(right - left) * 3);
            continue;
        }
        for (int32_t column = left; column < right; ++column, p += 3) {
            std::memcpy(p, colour, 3);
        }
    }
}

void CopySquare(const FrameBuffer& source, int32_t srcX, int32_t srcY, FrameBuffer& target,
                int32_t x, int32_t y, int32_t size) {
    // Clip against the target, then against the source, moving both corners together.
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = size;
    int32_t bottom = size;
    // These are offsets within the square, so one clip holds for both pictures. With x = -3 and
    // srcX = -5, left is 5: source column 0 lands in target column 2, just as it would unclipped.
    left = std::max({left, -x, -srcX});
    top = std::max({top, -y, -srcY});
    right = std::min({right, target.width - x, source.width - srcX});
    bottom = std::min({bottom, target.height - y, source.height - srcY});
    if (left >= right || top >= bottom) {
        return;
    }
    const size_t rowBytes = static_cast<size_t>(right - left) * 3;
    for (int32_t row = top; row < bottom; ++row) {
        // memcpy requires that the two rows do not overlap, which matters when source and target
        // are the same picture.
        std::memcpy(target.pixels.data() + OffsetOf(target, x + left, y + row),
                    source.pixels.data() + OffsetOf(source, srcX + left, srcY + row), rowBytes);
    }
}

} // namespace glomper
