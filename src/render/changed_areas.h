#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "render/frame_buffer.h"

namespace glomper {

// A change marks the square of CHANGE_BLOCK pixels it falls in: on the attract screens a few
// dozen pixels change a tick, and a front end that shows only those squares again does a
// fraction of the work of showing the whole picture.
constexpr int32_t CHANGE_BLOCK = 16;

struct Area {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;

    bool operator==(const Area&) const = default;
};

// What changed in the pictures shown one after another: where each differs from the one before.
class ChangedAreas {
  public:
    // Where `frame` differs from the picture taken before, as CHANGE_BLOCK squares, those side by
    // side in a row joined, top to bottom and left to right; nothing when all of it is new (the
    // first picture, one of another size, or after Forget). `frame` is the picture taken from
    // then on.
    std::optional<std::vector<Area>> Take(const FrameBuffer& frame);
    // The next picture counts as new in all of it.
    void Forget() { shown.pixels.clear(); }

  private:
    FrameBuffer shown;
};

} // namespace glomper
