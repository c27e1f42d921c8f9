#pragma once

#include <cstdint>

namespace glomper::desktop {

struct PictureRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Where a picture goes in an output: scaled by the largest whole factor that fits (at least 1),
// centred, so every picture pixel becomes a sharp square of output pixels.
PictureRect FitWholeFactor(int32_t outputWidth, int32_t outputHeight, int32_t pictureWidth,
                           int32_t pictureHeight);

// The window's first scale: the one asked for, or 2 when the usable area holds the picture at
// twice its size, else 1.
int32_t StartingScale(int32_t wanted, int32_t usableWidth, int32_t usableHeight,
                      int32_t pictureWidth, int32_t pictureHeight);

} // namespace glomper::desktop
