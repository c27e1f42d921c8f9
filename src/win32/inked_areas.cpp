#include "win32/inked_areas.h"

namespace glomper::win32 {
namespace {

// More than an attract frame draws; a playfield frame's 400 cells go past it.
constexpr size_t MAX_AREAS = 256;

} // namespace

void InkedAreas::Add(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (all) {
        return;
    }
    if (areas.size() == MAX_AREAS) {
        AddAll();
        return;
    }
    areas.push_back({x, y, width, height});
}

void InkedAreas::AddAll() {
    all = true;
    areas.clear();
}

void InkedAreas::Blacken(PixelBitmap& bitmap) {
    if (all) {
        FillPixels(bitmap, 0, 0, bitmap.width, bitmap.height, 0);
    }
    for (const Area& area : areas) {
        FillPixels(bitmap, area.x, area.y, area.width, area.height, 0);
    }
    areas.clear();
    all = false;
}

} // namespace glomper::win32
