/*
 * Checks what drawing leaves behind, from the atlas square of a single tile up to the complete
 * playfield with banners, actors and status strip. Some tests read the list of tile copies that
 * the headless platform keeps when recordTiles is set, and others compare back-buffer pixels with
 * the atlas. StatusFixture starts a game and redraws it on demand, clearing the old records first.
 * Rendering also changes state, since it advances the lives icon's frame and lets the displayed
 * high score catch up, so the number of Render calls matters.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "core/flow/render_playfield.h"
#include "core/gfx/presentation.h"
#include "core/gfx/tiles.h"
#include "tests/core/test_game.h"

namespace glomper {
namespace {

TEST(DrawTile, SourceSquares) {
    // Tiles count from 1, ten to a row of 20-pixel squares. Tile 30 is the tenth in the third row,
    // so its source is x = 9 * 20 = 180 and y = 2 * 20 = 40. Zero and negative numbers fall back
    // to the first square.
    const std::pair<TileIndex, TileSource> cases[] = {
        {-7, {0, 0}},    {0, {0, 0}},   {1, {0, 0}},     {10, {180, 0}},   {11, {0, 20}},
        {20, {180, 20}}, {21, {0, 40}}, {30, {180, 40}}, {80, {180, 140}},
    };
    for (const auto& [tile, want] : cases) {
        HeadlessPlatform platform;
        platform.recordTiles = true;
        DrawTile(platform, 40, 60, tile);
        ASSERT_EQ(platform.tileCopies.size(), 1u);
        EXPECT_EQ(platform.tileCopies[0].srcX, want.x) << "tile " << tile;
        EXPECT_EQ(platform.tileCopies[0].srcY, want.y) << "tile " << tile;
        EXPECT_EQ(platform.tileCopies[0].x, 40);
        EXPECT_EQ(platform.tileCopies[0].y, 60);
    }
}

TEST(DrawTile, ReplacesTheWholeSquareFromTheShippedAtlas) {
    test::TestGame t;
    // A wall, then a pill over it: every pixel of the square is the pill's, black included.
    DrawTile(t.platform, 20, 20, CELL_WALL_H);
    DrawTile(t.platform, 20, 20, CELL_PILL);
    // Guards against a vacuous pass: if both the atlas and the buffer were black, every pixel
    // comparison would succeed.
    bool anyInk = false;
    for (int32_t y = 0; y < TILE_SIZE; ++y) {
        for (int32_t x = 0; x < TILE_SIZE; ++x) {
            const uint32_t pixel = PixelAt(t.platform.BackBuffer(), 20 + x, 20 + y);
            // The pill's square begins at (0, 20) in the atlas, the place listed for tile 11
            // above.
            EXPECT_EQ(pixel, PixelAt(t.platform.Atlas(), x, 20 + y));
            anyInk = anyInk || pixel != 0;
        }
    }
    EXPECT_TRUE(anyInk) << "the pill tile shows something";
}

std::vector<std::tuple<int32_t, int32_t, TileIndex>> BannerTiles(void (*draw)(Platform&)) {
    HeadlessPlatform platform;
    platform.recordTiles = true;
    draw(platform);
    std::vector<std::tuple<int32_t, int32_t, TileIndex>> tiles;
    for (const TileCopy& c : platform.tileCopies) {
        tiles.emplace_back(c.x, c.y, test::TileOf(c));
    }
    // Sorting makes the comparison independent of the order in which a banner draws its tiles.
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

TEST(Banners, TilesAndPlaces) {
    // The upper row's tile at each of the six columns; the lower row is one atlas row on.
    const TileIndex g = TILE_BANNER_GHOST;
    const TileIndex o = TILE_GAME_OVER_PANEL;
    // Both banners begin with the same two ghost tiles and differ from the third column on.
    const TileIndex paused[6] = {g, g + 1, g + 2, g + 3, g + 4, g + 5};
    const TileIndex gameOver[6] = {g, g + 1, o, o + 1, o + 2, o + 3};
    // The pairs hold pointers because an array cannot be copied into a pair, and a pointer to the
    // whole array keeps its length.
    for (const auto& [draw, want] :
         {std::pair{&DrawPausedBanner, &paused}, std::pair{&DrawGameOverBanner, &gameOver}}) {
        std::vector<std::tuple<int32_t, int32_t, TileIndex>> expected;
        for (int32_t i = 0; i < 6; ++i) {
            expected.emplace_back(140 + 20 * i, 200, (*want)[i]);
            // Column i starts at x = 140 + 20 * i, so the third is at 180. The tile directly below
            // in the atlas has a number one row's worth of columns higher.
            expected.emplace_back(140 + 20 * i, 220, (*want)[i] + ATLAS_COLUMNS);
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(BannerTiles(draw), expected);
    }
}

struct StatusFixture : testing::Test {
    test::TestGame t;
    void SetUp() override { t.StartPlaying(); }
    // Records of earlier draws are cleared first, so indexes into texts and tileCopies refer to
    // this render. Tile copies are kept only if the test has switched recordTiles on.
    std::vector<TextRecord> Render() {
        t.platform.texts.clear();
        t.platform.tileCopies.clear();
        RenderPlayfield(t.game, t.platform);
        return t.platform.texts;
    }
    std::vector<int32_t> LivesIconXs() const {
        std::vector<int32_t> xs;
        for (const TileCopy& c : t.platform.tileCopies) {
            // Twenty maze rows of 20 pixels end at y = 399, so copies at 400 belong to the status
            // strip.
            if (c.y == 400) {
                xs.push_back(c.x);
            }
        }
        return xs;
    }
};

TEST_F(StatusFixture, TextsAndPlaces) {
    t.game.status.displayedHighScore = 5000;
    // Seven digits: the six-digit padding is a minimum width and must not cut a longer score.
    t.game.world.player.score = 1234567;
    const std::vector<TextRecord> texts = Render();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(std::tie(texts[0].x, texts[0].y, texts[0].text),
              std::make_tuple(160, 400, std::string("SCORE:1234567")));
    EXPECT_EQ(std::tie(texts[1].x, texts[1].y, texts[1].text),
              std::make_tuple(10, 400, std::string("HIGH:005000")));
    t.game.world.player.score = 0;
    // Above the signed 32-bit range: printed as signed, this would come out as -294967296.
    t.game.status.displayedHighScore = 4000000000u;
    EXPECT_EQ(Render()[0].text, "SCORE:000000");
    EXPECT_EQ(Render()[1].text, "HIGH:4000000000") << "unsigned, never negative";
}

TEST_F(StatusFixture, LivesIconsAndTheirFrameAdvancingEvenWithNoLives) {
    t.platform.recordTiles = true;
    t.game.status.livesFrame = 1;
    Render();
    // Three lives are drawn from the right edge inwards, 20 pixels apart.
    EXPECT_EQ(LivesIconXs(), (std::vector<int32_t>{380, 360, 340}));
    // The icon uses the frame from before the call, here 1, and the advance to 2 is seen only by
    // the next render.
    EXPECT_EQ(test::TileOf(t.platform.tileCopies.back()), TILE_PLAYER_RIGHT + 1);
    EXPECT_EQ(t.game.status.livesFrame, 2);
    t.game.world.player.lives = 0;
    Render();
    EXPECT_TRUE(LivesIconXs().empty());
    // The frame wraps from 2 to 0 although no icon was drawn.
    EXPECT_EQ(t.game.status.livesFrame, 0);
    Render();
    EXPECT_EQ(t.game.status.livesFrame, 1);
}

TEST_F(StatusFixture, HighScoreFollowsTheScoreOneCallLate) {
    t.game.status.displayedHighScore = 500;
    // Each render writes the old high score and raises it afterwards. The first 510 therefore
    // still shows 500, and only the repeated 510 shows itself. The steps share one game and depend
    // on their order.
    const std::pair<uint32_t, std::string> steps[] = {
        {490, "HIGH:000500"}, {500, "HIGH:000500"}, {510, "HIGH:000500"}, {510, "HIGH:000510"}};
    for (const auto& [score, shown] : steps) {
        t.game.world.player.score = score;
        EXPECT_EQ(Render()[1].text, shown) << "score " << score;
    }
}

TEST_F(StatusFixture, EveryCellShowsTheTileOfItsCode) {
    // Maze 0 is symmetric left to right; emptied cells on one side make it lopsided.
    SetCell(t.game.world.grid, 2, 1, CELL_EMPTY);
    // Without this, drawing the maze mirrored would put the same tiles in the same places and
    // pass.
    SetCell(t.game.world.grid, 1, 4, CELL_EMPTY);
    t.platform.recordTiles = true;
    Render();
    // The maze is drawn first: the first 400 copies are its cells.
    ASSERT_GE(t.platform.tileCopies.size(), 400u);
    // Keyed by pixel position, so the cells may be drawn in any order.
    std::map<std::pair<int32_t, int32_t>, TileIndex> drawn;
    for (size_t i = 0; i < 400; ++i) {
        const TileCopy& c = t.platform.tileCopies[i];
        drawn[{c.x, c.y}] = test::TileOf(c);
    }
    // 400 different positions from 400 copies mean that no cell was drawn twice and none left out.
    ASSERT_EQ(drawn.size(), 400u);
    for (int32_t y = 0; y < MAZE_ROWS; ++y) {
        for (int32_t x = 0; x < MAZE_COLUMNS; ++x) {
            const uint8_t code = t.game.world.grid[CellIndex(x, y)];
            // Cell codes double as tile numbers, except that an empty cell is drawn with the black
            // tile.
            EXPECT_EQ((drawn[{20 * x, 20 * y}]),
                      code == CELL_EMPTY ? TileIndex{TILE_BLACK} : TileIndex{code})
                << x << "," << y;
        }
    }
}

TEST_F(StatusFixture, ActorsShowTheirTilesThePlayerOverGhostsAndTheLaterGhostOnTop) {
    World& w = t.game.world;
    // Compares all 400 pixels of a cell with the tile's atlas square, so it tells what ended up on
    // top, not merely what was drawn.
    auto sameAsTile = [&](int32_t cellX, int32_t cellY, TileIndex tile) {
        const TileSource s = TileSourceOf(tile);
        for (int32_t y = 0; y < 20; ++y) {
            for (int32_t x = 0; x < 20; ++x) {
                if (PixelAt(t.platform.BackBuffer(), 20 * cellX + x, 20 * cellY + y) !=
                    PixelAt(t.platform.Atlas(), s.x + x, s.y + y)) {
                    return false;
                }
            }
        }
        return true;
    };
    w.player.frame = 2;
    w.ghosts[0].x = 1;
    w.ghosts[0].y = 4;
    // Two ghosts share a cell: the one with the higher index is drawn later and must hide the
    // other.
    w.ghosts[1].x = w.ghosts[2].x = 3;
    w.ghosts[1].y = w.ghosts[2].y = 4;
    Render();
    EXPECT_TRUE(sameAsTile(1, 4, TILE_GHOST_CYAN)) << "ghost 0";
    EXPECT_TRUE(sameAsTile(3, 4, TILE_GHOST_RED)) << "ghost 2 over ghost 1";
    EXPECT_TRUE(sameAsTile(w.player.x, w.player.y, TILE_PLAYER_LEFT + 2));

    w.ghosts[1].x = 5;
    w.ghosts[1].blue = true;
    w.ghosts[2].blue = true;
    // A ghost is moved onto the player's cell, where the player must still be what shows.
    w.ghosts[2].x = w.player.x;
    w.ghosts[2].y = w.player.y;
    Render();
    EXPECT_TRUE(sameAsTile(5, 4, TILE_GHOST_FRIGHT)) << "a blue ghost";
    EXPECT_TRUE(sameAsTile(3, 4, TILE_PILL)) << "no ghost left there";
    EXPECT_TRUE(sameAsTile(w.player.x, w.player.y, TILE_PLAYER_LEFT + 2)) << "over a ghost";
}

TEST_F(StatusFixture, TheStripIsClearedBeforeItIsWritten) {
    // The same strip drawn over grey and over black comes out the same, whatever the font.
    std::vector<std::vector<uint32_t>> strips;
    // Grey comes first and black second. Any pixel that the strip fails to clear would differ
    // between the two.
    for (const uint32_t under : {0x808080u, 0u}) {
        for (int32_t y = 400; y < 420; ++y) {
            for (int32_t x = 0; x < 400; ++x) {
                t.platform.PutPixel(x, y, under);
            }
        }
        // The render advances this frame, so without the reset the two strips would show different
        // lives icons.
        t.game.status.livesFrame = 0;
        Render();
        std::vector<uint32_t> strip;
        for (int32_t y = 400; y < 420; ++y) {
            for (int32_t x = 0; x < 400; ++x) {
                strip.push_back(PixelAt(t.platform.BackBuffer(), x, y));
            }
        }
        strips.push_back(strip);
    }
    EXPECT_EQ(strips[0], strips[1]);
}

TEST_F(StatusFixture, PausedAndGameOverStatesDrawTheirBanner) {
    t.platform.recordTiles = true;
    // x = 180 is the third column, the first where the two banners differ, so one tile there is
    // enough to tell which was drawn.
    for (const auto& [state, tile] :
         {std::pair{STATE_PAUSED, TILE_BANNER_GHOST + 2},
          std::pair{STATE_GAME_OVER, TileIndex{TILE_GAME_OVER_PANEL}}}) {
        t.game.flow.gameState = state;
        Render();
        const TileSource s = TileSourceOf(tile);
        const bool drawn = std::any_of(
            t.platform.tileCopies.begin(), t.platform.tileCopies.end(),
            [&](const TileCopy& c) { return c.srcX == s.x && c.srcY == s.y && c.x == 180; });
        EXPECT_TRUE(drawn) << "state " << state;
    }
}

TEST(BackBuffer, ClearLeavesEveryPixelBlack) {
    test::TestGame t;
    // Filled with grey beforehand, since a buffer that was black already would prove nothing.
    for (int32_t y = 0; y < BACK_BUFFER_HEIGHT; ++y) {
        for (int32_t x = 0; x < BACK_BUFFER_WIDTH; ++x) {
            t.platform.PutPixel(x, y, 0x7f7f7f);
        }
    }
    // Even with a client area of no size the whole buffer must be cleared: its extent does not
    // follow the window.
    t.game.clientSize = {0, 0};
    ClearBackBuffer(t.platform);
    EXPECT_TRUE(test::AllBlack(t.platform.BackBuffer()));
}

} // namespace
} // namespace glomper
