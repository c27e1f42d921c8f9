#include <gtest/gtest.h>

#include <sstream>

#include "core/gfx/tiles.h"
#include "core/world/mazes.h"
#include "headless/replay/script_runner.h"
#include "tests/core/test_game.h"

namespace glomper {
namespace {

// Whether the 20 by 20 square at (x, y) of the frame shows `tile` of the atlas.
bool ShowsTile(const HeadlessPlatform& platform, int32_t x, int32_t y, TileIndex tile) {
    const TileSource source = TileSourceOf(tile);
    for (int32_t dy = 0; dy < TILE_SIZE; ++dy) {
        for (int32_t dx = 0; dx < TILE_SIZE; ++dx) {
            if (PixelAt(platform.BackBuffer(), x + dx, y + dy) !=
                PixelAt(platform.Atlas(), source.x + dx, source.y + dy)) {
                return false;
            }
        }
    }
    return true;
}

TEST(ReplayFrame, FirstPlayfieldShowsTheMazeTheActorsAndTheStatusStrip) {
    test::ScopedFolder folder;
    auto session = std::make_unique<ReplaySession>();
    StartSession(*session);
    std::istringstream script("maze 0\ncommand new\n");
    std::ostringstream out;
    std::string error;
    ASSERT_EQ(RunScript(script, out, *session, error), RUN_FINISHED) << error;

    const HeadlessPlatform& platform = session->platform;
    MazeGrid maze{};
    LoadMaze(maze, 0);
    for (int32_t y = 0; y < MAZE_ROWS; ++y) {
        for (int32_t x = 0; x < MAZE_COLUMNS; ++x) {
            TileIndex want = maze[CellIndex(x, y)];
            if (x == 10 && y == 12) {
                want = 10; // three ghosts on one cell: the red one, drawn last, shows
            } else if (x == 10 && y == 14) {
                want = 21;
            }
            EXPECT_TRUE(ShowsTile(platform, 20 * x, 20 * y, want)) << "cell " << x << "," << y;
        }
    }
    for (const int32_t x : {380, 360, 340}) {
        EXPECT_TRUE(ShowsTile(platform, x, 400, 31) || ShowsTile(platform, x, 400, 32))
            << "lives icon at " << x;
    }
    // The status texts are drawn in white between the strip's left edge and the icons.
    int whitePixels = 0;
    for (int32_t y = 400; y < 420; ++y) {
        for (int32_t x = 0; x < 330; ++x) {
            whitePixels += PixelAt(platform.BackBuffer(), x, y) == 0xFFFFFFu ? 1 : 0;
        }
    }
    EXPECT_GT(whitePixels, 100);
}

} // namespace
} // namespace glomper
