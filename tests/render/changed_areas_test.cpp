/*
 * Checks how changes to a picture are reported as 16-pixel squares. Each table row gets a fresh
 * tracker and a 400 by 420 frame, takes once to set the baseline, paints its pixels, then takes
 * again and compares the areas.
 */
#include <gtest/gtest.h>

#include <vector>

#include "render/changed_areas.h"

namespace glomper {
namespace {

struct Change {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> pixels;
    std::vector<Area> areas;
};

TEST(ChangedAreas, EachChangeMarksItsSquareAndSquaresSideBySideJoin) {
    // Areas are x, y, width, height. Pixel 17,3 lies in the square at 16,0; pixel 399,419 in the
    // one at 384,416, where only 420 - 416 = 4 rows are left.
    const Change cases[] = {
        {"nothing", {}, {}},
        {"one pixel", {{17, 3}}, {{16, 0, 16, 16}}},
        {"two squares side by side", {{15, 20}, {16, 31}}, {{0, 16, 32, 16}}},
        {"two squares apart in a row", {{0, 0}, {40, 0}}, {{0, 0, 16, 16}, {32, 0, 16, 16}}},
        {"rows apart, top first", {{5, 100}, {5, 10}}, {{0, 0, 16, 16}, {0, 96, 16, 16}}},
        {"the last row and column, cut to the picture", {{399, 419}}, {{384, 416, 16, 4}}},
    };
    for (const Change& c : cases) {
        SCOPED_TRACE(c.name);
        FrameBuffer frame = MakeFrameBuffer(400, 420);
        ChangedAreas changes;
        EXPECT_FALSE(changes.Take(frame).has_value()) << "the first picture is new in all of it";
        for (const auto& [x, y] : c.pixels) {
            SetPixelRgb(frame, x, y, 0xFFFFFF);
        }
        EXPECT_EQ(changes.Take(frame), c.areas);
        EXPECT_EQ(changes.Take(frame), std::vector<Area>{}) << "taken once";
    }
}

TEST(ChangedAreas, APictureOfAnotherSizeOrAfterForgettingIsNewInAllOfIt) {
    ChangedAreas changes;
    FrameBuffer frame = MakeFrameBuffer(400, 420);
    changes.Take(frame);
    // Both sizes hold 168000 pixels, so the count alone cannot reveal the change.
    FrameBuffer other = MakeFrameBuffer(420, 400);
    EXPECT_FALSE(changes.Take(other).has_value());
    EXPECT_EQ(changes.Take(other), std::vector<Area>{});
    changes.Forget();
    EXPECT_FALSE(changes.Take(other).has_value());
}

} // namespace
} // namespace glomper
