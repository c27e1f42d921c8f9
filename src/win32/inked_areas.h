#pragma once

#include <cstdint>
#include <vector>

#include "win32/pixel_bitmap.h"

namespace glomper::win32 {

// The rectangles of a bitmap drawn into since it was last wholly black, so that blackening it
// again writes those and not every pixel: an attract frame clears the whole back buffer and
// then draws a border, a few pictures and texts on it.
class InkedAreas {
  public:
    // Marks a rectangle as drawn into; past a few hundred, the whole bitmap counts as drawn.
    void Add(int32_t x, int32_t y, int32_t width, int32_t height);
    // Marks the whole bitmap, for drawing whose extent is not known.
    void AddAll();
    // Makes the whole bitmap black: every pixel outside the areas already is.
    void Blacken(PixelBitmap& bitmap);

  private:
    struct Area {
        int32_t x;
        int32_t y;
        int32_t width;
        int32_t height;
    };
    std::vector<Area> areas;
    bool all = false;
};

} // namespace glomper::win32
