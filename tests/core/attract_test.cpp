/*
 * Tests the title and scores screens, the switching between them and the moving stars on a
 * headless platform, which records texts, tile copies and presented frames and has a clock the
 * tests can set. Some tests call a draw function directly and look at the records; others run
 * whole ticks and follow the game's state and clock. The records pile up over a test, so those
 * that count or search after a certain point clear them first.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "core/attract/attract_screens.h"
#include "core/attract/stars.h"
#include "core/flow/game_tick.h"
#include "core/flow/resolve_tick.h"
#include "core/gfx/tiles.h"
#include "core/scores/high_score_table.h"
#include "tests/core/test_game.h"

namespace glomper {
namespace {

bool HasText(const std::vector<TextRecord>& texts, int32_t x, int32_t y, const std::string& text) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const TextRecord& r) { return r.x == x && r.y == y && r.text == text; });
}

// The last copy to a place wins, as it covers the earlier ones there. Only copies with exactly
// this corner count, and -1 means there was none.
TileIndex TileAt(const HeadlessPlatform& platform, int32_t x, int32_t y) {
    TileIndex found = -1;
    for (const TileCopy& c : platform.tileCopies) {
        if (c.x == x && c.y == y) {
            found = test::TileOf(c);
        }
    }
    return found;
}

TEST(AttractScreens, TitleScreenTilesAndTexts) {
    test::TestGame t;
    t.platform.recordTiles = true;
    DrawTitleScreen(t.game, t.platform);
    // A portrait is two by two tiles of 20 pixels: the right half is the next tile in the atlas,
    // the lower half lies one atlas row further, hence ATLAS_COLUMNS. The red one at 110, 60 thus
    // ends with its fourth tile at 130, 80.
    const std::tuple<int32_t, int32_t, TileIndex> tiles[] = {
        {110, 60, TILE_PORTRAIT_RED},
        {130, 60, TILE_PORTRAIT_RED + 1},
        {110, 80, TILE_PORTRAIT_RED + ATLAS_COLUMNS},
        {130, 80, TILE_PORTRAIT_RED + ATLAS_COLUMNS + 1},
        {110, 120, TILE_PORTRAIT_GOLD},
        {130, 120, TILE_PORTRAIT_GOLD + 1},
        {110, 140, TILE_PORTRAIT_GOLD + ATLAS_COLUMNS},
        {130, 140, TILE_PORTRAIT_GOLD + ATLAS_COLUMNS + 1},
        {110, 180, TILE_PORTRAIT_CYAN},
        {130, 180, TILE_PORTRAIT_CYAN + 1},
        {110, 200, TILE_PORTRAIT_CYAN + ATLAS_COLUMNS},
        {130, 200, TILE_PORTRAIT_CYAN + ATLAS_COLUMNS + 1},
        {120, 240, TILE_PILL},
        {120, 280, TILE_POWER_PILL}};
    for (const auto& [x, y, tile] : tiles) {
        EXPECT_EQ(TileAt(t.platform, x, y), tile) << x << "," << y;
    }
    const std::vector<TextRecord>& texts = t.platform.texts;
    EXPECT_TRUE(HasText(texts, 200, 70, "SHADOW"));
    EXPECT_TRUE(HasText(texts, 200, 130, "BASHFUL"));
    EXPECT_TRUE(HasText(texts, 200, 190, "SPEEDY"));
    EXPECT_TRUE(HasText(texts, 200, 240, "10 POINTS"));
    EXPECT_TRUE(HasText(texts, 200, 280, "50 POINTS"));
    EXPECT_EQ(texts.back().x, 100);
    EXPECT_EQ(texts.back().y, 380);
}

TEST(AttractScreens, ScoresScreenShowsTheTableUnpadded) {
    test::TestGame t;
    // Row 3 is drawn at y = 75 + 25 * 3 = 150, where a one-digit score must appear as "7", without
    // blanks or zeros. Row 4, at y = 175, gets the empty name.
    t.game.highScores.table[3].score = 7;
    StoreName(t.game.highScores.table[4].name, "");
    DrawScoresScreen(t.game, t.platform);
    const std::vector<TextRecord>& texts = t.platform.texts;
    EXPECT_TRUE(HasText(texts, 130, 30, "HIGH SCORE TABLE"));
    for (int32_t i = 0; i < HIGH_SCORE_ROWS; ++i) {
        const HighScoreEntry& e = t.game.highScores.table[static_cast<size_t>(i)];
        const int32_t y = 75 + 25 * i;
        EXPECT_TRUE(HasText(texts, 100, y, std::to_string(e.score))) << "row " << i;
        if (i != 4) {
            EXPECT_TRUE(HasText(texts, 200, y, std::string(NameOf(e.name)))) << "row " << i;
        }
    }
    EXPECT_TRUE(HasText(texts, 100, 150, "7"));
    EXPECT_FALSE(std::any_of(texts.begin(), texts.end(), [](const TextRecord& r) {
        return r.x == 200 && r.y == 175;
    })) << "an empty name draws nothing";
}

// A point is on the row whose text is drawn across it: the row's top line and the line before
// the next row's top are that row's; above the first row and below the last is none.
TEST(AttractScreens, ScoresRowAtIsTheRowDrawnThere) {
    test::TestGame t;
    DrawScoresScreen(t.game, t.platform);
    for (int32_t i = 0; i < HIGH_SCORE_ROWS; ++i) {
        const HighScoreEntry& e = t.game.highScores.table[static_cast<size_t>(i)];
        const int32_t top = 75 + 25 * i;
        ASSERT_TRUE(HasText(t.platform.texts, 100, top, std::to_string(e.score))) << "row " << i;
        EXPECT_EQ(ScoresRowAt(top), i);
        EXPECT_EQ(ScoresRowAt(top + 24), i);
    }
    // The rows cover y from 75 to 324, ten of 25 lines each, so 74 and 325 are the nearest lines
    // outside.
    const std::pair<int32_t, int32_t> outside[] = {{0, -1}, {74, -1}, {325, -1}, {399, -1}};
    for (const auto& [y, row] : outside) {
        EXPECT_EQ(ScoresRowAt(y), row) << "y " << y;
    }
}

// The tile each screen leaves at every place of its border.
std::map<std::pair<int32_t, int32_t>, TileIndex> BorderOf(void (*draw)(Game&, Platform&)) {
    test::TestGame t;
    t.platform.recordTiles = true;
    draw(t.game, t.platform);
    std::map<std::pair<int32_t, int32_t>, TileIndex> border;
    for (const TileCopy& c : t.platform.tileCopies) {
        // The picture is 400 by 420 in tiles of 20, so the last column starts at 380 and the last
        // row at 400. A later copy to the same place replaces the earlier one in the map.
        if (c.x == 0 || c.x == 380 || c.y == 0 || c.y == 400) {
            border[{c.x, c.y}] = test::TileOf(c);
        }
    }
    return border;
}

TEST(AttractScreens, BothScreensStandInAWallAllRound) {
    std::map<std::pair<int32_t, int32_t>, TileIndex> want = {{{0, 0}, TILE_WALL_TL},
                                                             {{380, 0}, TILE_WALL_TR},
                                                             {{0, 400}, TILE_WALL_BL},
                                                             {{380, 400}, TILE_WALL_BR}};
    for (int32_t v = 20; v <= 380; v += 20) {
        want[{0, v}] = want[{380, v}] = TILE_WALL_V;
        // The side walls run down to y = 380, but the top and bottom ones stop at x = 360: at 380
        // they would overwrite the right-hand corners.
        if (v < 380) {
            want[{v, 0}] = want[{v, 400}] = TILE_WALL_H;
        }
    }
    // Comparing whole maps also catches a gap in the border, which would be a missing key.
    EXPECT_EQ(BorderOf(&DrawTitleScreen), want);
    EXPECT_EQ(BorderOf(&DrawScoresScreen), want);
}

TEST(AttractScreens, BothScreensEndWithTheCreditLine) {
    std::vector<TextRecord> lines;
    for (void (*draw)(Game&, Platform&) : {&DrawTitleScreen, &DrawScoresScreen}) {
        test::TestGame t;
        draw(t.game, t.platform);
        ASSERT_FALSE(t.platform.texts.empty());
        lines.push_back(t.platform.texts.back());
        EXPECT_EQ(std::pair(lines.back().x, lines.back().y), std::pair(100, 380));
        EXPECT_FALSE(lines.back().text.empty());
    }
    // The line must be the same on both, so that it seems to stand still when the screens switch.
    EXPECT_EQ(lines[0].text, lines[1].text);
}

TEST(AttractScreens, EachTickMovesTheStarsAndShowsOneFrame) {
    test::TestGame t;
    t.game.flow.phaseStart = t.platform.clock; // no switch in this tick
    const Starfield before = t.game.stars;
    t.platform.events.clear();
    t.Tick(0);
    for (size_t i = 0; i < before.size(); ++i) {
        const int32_t moved = before[i].x - before[i].speed;
        // A star that would land at 5 or less goes to 400 instead, so none is ever left at the far
        // left edge.
        EXPECT_EQ(t.game.stars[i].x, moved <= 5 ? 400 : moved) << "star " << i;
    }
    EXPECT_EQ(t.EventCount(EVENT_PRESENT, "copy"), 1);
}

TEST(AttractScreens, TheSwitchingTickClearsTheBufferAfterShowingItsScreen) {
    test::TestGame t;
    t.platform.events.clear();
    t.Tick(0); // the title's only tick after start-up
    ASSERT_EQ(t.game.flow.gameState, STATE_SCORES);
    EXPECT_EQ(t.EventCount(EVENT_PRESENT, "copy"), 1);
    // One frame was presented, yet the buffer is black: the clearing came after the presentation,
    // and the next screen starts on an empty buffer.
    EXPECT_TRUE(test::AllBlack(t.platform.BackBuffer()));
    t.Tick(0);
    EXPECT_FALSE(test::AllBlack(t.platform.BackBuffer()));
}

// Ticks while the game stays in `state`, two minutes at most; returns how many ticks that took.
int TicksIn(test::TestGame& t, int32_t state) {
    int ticks = 0;
    // 1000 ticks of 120 ms are the two minutes; a state that never ends gives 1000 instead of
    // hanging the test.
    while (t.game.flow.gameState == state && ticks < 1000) {
        t.Tick(0);
        ++ticks;
    }
    return ticks;
}

TEST(AttractScreens, FirstTitleTickIsFollowedAtOnceByTheScoresScreen) {
    test::TestGame t;
    t.Tick(0);
    EXPECT_TRUE(HasText(t.platform.texts, 200, 70, "SHADOW"));
    EXPECT_EQ(t.game.flow.gameState, STATE_SCORES);
    EXPECT_EQ(t.game.flow.phaseStart, t.platform.clock);
    t.platform.texts.clear();
    // 125 ticks make exactly 15000 ms, which is not yet beyond the limit; the 126th makes 15120.
    EXPECT_EQ(TicksIn(t, STATE_SCORES), 126)
        << "15000 ms of 120 ms ticks, the switch on the first beyond";
}

TEST(AttractScreens, AfterAGameOverTheTitleShowsAboutTenSeconds) {
    test::TestGame t;
    t.StartPlaying();
    t.game.world.player.lives = 1;
    t.game.world.ghosts[0].x = 10;
    t.game.world.ghosts[0].y = 14;
    // A last row this high keeps the game's score out of the table, so the lost life leads
    // straight to the game-over state and not to the name entry.
    t.game.highScores.table[9].score = 1000000;
    t.Resolve();
    ASSERT_EQ(t.game.flow.gameState, STATE_GAME_OVER);
    const uint32_t end = t.game.flow.phaseStart;
    TicksIn(t, STATE_GAME_OVER);
    const uint32_t titleFrom = t.platform.clock;
    EXPECT_GT(titleFrom - end, 5000u);
    // The limit of 5000 ms may be overrun by one tick of 120 ms at most.
    EXPECT_LE(titleFrom - end, 5120u);
    TicksIn(t, STATE_TITLE);
    // The title's end is measured from the game's end, not from the title's start: 15000 ms less
    // the 5000 of the game-over state leave it about 10000, give or take two ticks.
    EXPECT_GT(t.platform.clock - end, 15000u);
    EXPECT_NEAR(static_cast<double>(t.platform.clock - titleFrom), 10000.0, 240.0);
}

TEST(AttractScreens, AlternationSurvivesTheTickCountWrap) {
    test::TestGame t;
    t.game.flow.gameState = STATE_TITLE;
    // The clock passes zero 10001 ms into the phase, during the 84th tick. Only an unsigned
    // difference still gives the true elapsed time there, and so the usual 126 ticks.
    t.game.flow.phaseStart = 0xFFFFFFFFu - 10000u;
    t.platform.clock = t.game.flow.phaseStart;
    EXPECT_EQ(TicksIn(t, STATE_TITLE), 126);
}

TEST(Stars, MoveLeftAndComeBackAtTheRightEdge) {
    test::TestGame t;
    struct Case {
        int32_t speed, x, afterOne, afterTwo;
    };
    // With speed 8, 7 becomes -1 and comes back at 400; with speed 2 it becomes 5, the highest
    // value that still does. From 100 nothing comes back.
    for (const Case c : {Case{8, 7, 400, 392}, Case{2, 7, 400, 398}, Case{4, 100, 96, 92}}) {
        // All stars get the same place and speed, so no other star can light a pixel that is
        // checked below.
        for (Star& s : t.game.stars) {
            s = {c.x, 50, c.speed};
        }
        UpdateStars(t.game.stars, t.platform);
        EXPECT_EQ(t.game.stars[0].x, c.afterOne) << "speed " << c.speed;
        UpdateStars(t.game.stars, t.platform);
        EXPECT_EQ(t.game.stars[0].x, c.afterTwo) << "speed " << c.speed;
        EXPECT_EQ(PixelAt(t.platform.BackBuffer(), c.afterTwo, 50), 0xFFFFFFu);
        // The place a star has left must be black again. A star that came back stood at x = 400,
        // just outside the picture, so its starting place is checked instead.
        EXPECT_EQ(PixelAt(t.platform.BackBuffer(), c.afterOne == 400 ? c.x : c.afterOne, 50), 0u);
    }
}

TEST(Stars, PlacedOverTheClientAreaWithNoDivisionByZero) {
    test::TestGame t;
    std::set<int32_t> speeds;
    for (const Star& s : t.game.stars) {
        EXPECT_TRUE(s.x >= 0 && s.x < 400 && s.y >= 0 && s.y < 420);
        speeds.insert(s.speed);
    }
    // Equal sets mean that each of the four speeds occurs and no other does.
    EXPECT_EQ(speeds, (std::set<int32_t>{2, 4, 6, 8}));
    // A width of 0 leaves no range to draw x from; each star must then stand at 0, while y still
    // keeps to the height.
    t.game.clientSize = {0, 300};
    InitStars(t.game.stars, t.game.random, t.game.clientSize);
    for (const Star& s : t.game.stars) {
        EXPECT_EQ(s.x, 0);
        EXPECT_LT(s.y, 300);
    }
}

// Start-up leaves the generator unseeded, so games started at any time show the same first
// starfield and draw the same numbers after it.
TEST(Stars, FirstStarfieldOfARunIsAlwaysTheSame) {
    const test::TestGame first;
    // An early clock, an ordinary one and one just before the wrap: a seed taken from the time
    // would make these runs differ.
    for (const uint32_t start : {1u, TEST_CLOCK_START + 977u, 0xFFFFFFF0u}) {
        SCOPED_TRACE(start);
        const test::ScopedFolder folder;
        Game game;
        HeadlessPlatform platform;
        platform.clock = start;
        InitGame(game, platform);
        // Equal states also show that start-up drew equally many numbers in both runs.
        EXPECT_EQ(game.random.state, first.game.random.state);
        for (size_t i = 0; i < game.stars.size(); ++i) {
            EXPECT_EQ(std::pair(game.stars[i].x, game.stars[i].y),
                      std::pair(first.game.stars[i].x, first.game.stars[i].y));
        }
    }
}

} // namespace
} // namespace glomper
