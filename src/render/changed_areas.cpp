/*
 * Finds what to show again by comparing each frame with a kept copy of the last one, block by
 * block. Each row of blocks is first compared and marked, then its marked neighbours are joined
 * into rectangles. The copy is brought up to date during the comparison, so each call reports
 * changes since the call before.
 */
#include "render/changed_areas.h"

#include <algorithm>
#include <cstring>

namespace glomper {

std::optional<std::vector<Area>> ChangedAreas::Take(const FrameBuffer& frame) {
    // Forget empties the pixels but leaves the width and height, so the pixel count has to be
    // compared too. An empty list, unlike nullopt, means that nothing changed.
    if (shown.width != frame.width || shown.height != frame.height ||
        shown.pixels.size() != frame.pixels.size()) {
        shown = frame;
        return std::nullopt;
    }
    std::vector<Area> areas;
    // Rounded up so a partial block at the right edge counts: a width of 40 gives 3 columns, the
    // last 8 pixels wide.
    const int32_t columns = (frame.width + CHANGE_BLOCK - 1) / CHANGE_BLOCK;
    std::vector<bool> changed(static_cast<size_t>(columns));
    for (int32_t top = 0; top < frame.height; top += CHANGE_BLOCK) {
        const int32_t bottom = std::min(frame.height, top + CHANGE_BLOCK);
        std::fill(changed.begin(), changed.end(), false);
        for (int32_t column = 0; column < columns; ++column) {
            const int32_t left = column * CHANGE_BLOCK;
            const auto bytes =
                static_cast<size_t>(std::min(CHANGE_BLOCK, frame.width - left)) * sizeof(uint32_t);
            for (int32_t y = top; y < bottom; ++y) {
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(frame.width) +
                                  static_cast<size_t>(left);
                if (std::memcmp(&frame.pixels[at], &shown.pixels[at], bytes) != 0) {
                    // Rows that compare equal need no copy, so the kept picture matches the frame
                    // once every block is done.
                    std::memcpy(&shown.pixels[at], &frame.pixels[at], bytes);
                    changed[static_cast<size_t>(column)] = true;
                }
            }
        }
        for (int32_t column = 0; column < columns; ++column) {
            if (!changed[static_cast<size_t>(column)]) {
                continue;
            }
            const int32_t first = column;
            while (column + 1 < columns && changed[static_cast<size_t>(column + 1)]) {
                ++column;
            }
            const int32_t left = first * CHANGE_BLOCK;
            // With a width of 40 and columns 1 and 2 changed, the area runs from 16 to min(40,
            // 48), 24 pixels wide.
            const int32_t right = std::min(frame.width, (column + 1) * CHANGE_BLOCK);
            areas.push_back({left, top, right - left, bottom - top});
        }
    }
    return areas;
}

} // namespace glomper
