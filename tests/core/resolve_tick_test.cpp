/*
 * Checks the step that settles what happens once the player and the ghosts stand in their cells:
 * pills, a finished maze, meetings, lost lives and the end of the game. The fixture starts a game;
 * a test then places player, ghosts and pills by hand, calls Resolve, and reads the world and the
 * platform's list of events. That list keeps sounds, sleeps and frames in the order they came, so
 * some tests empty it once their arrangement is done. Several tests call Resolve once beforehand,
 * which eats the pill under the player and brings its 10 points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/flow/resolve_tick.h"
#include "core/scores/high_score_table.h"
#include "core/world/mazes.h"
#include "tests/core/test_game.h"

namespace glomper {
namespace {

// A game in play with the ghosts parked out of the player's way at the pen.
struct ResolveFixture : testing::Test {
    test::TestGame t;
    // This reference and the next are bound to the game inside t, so t has to be declared first:
    // members are initialised in the order they stand.
    Player& player = t.game.world.player;
    std::array<Ghost, 3>& ghosts = t.game.world.ghosts;

    void SetUp() override {
        t.StartPlaying();
        t.platform.events.clear();
    }
    void Resolve() { t.Resolve(); }
    uint8_t Cell(int32_t x, int32_t y) const { return t.game.world.grid[CellIndex(x, y)]; }
    // Cells without a pill stay as they are. The one pill is put down after the sweep, so it
    // stands even where a pill was just removed.
    void OnlyPillAt(int32_t x, int32_t y, uint8_t code = CELL_PILL) {
        for (uint8_t& cell : t.game.world.grid) {
            if (cell == CELL_PILL || cell == CELL_POWER_PILL) {
                cell = CELL_EMPTY;
            }
        }
        t.game.world.grid[CellIndex(x, y)] = code;
    }
    // Every ghost in the middle of its blinking phase, heading down.
    void BlinkingGhostsHeadingDown() {
        // The fright starts at the present clock, so no time has passed when the next call looks
        // at it and the phase does not turn. Heading down serves as a mark: ghosts sent back by a
        // death or a new maze head another way, so one still heading down was given no new
        // heading.
        for (Ghost& g : ghosts) {
            g.blue = true;
            g.blinking = true;
            g.blinkCount = 2;
            g.frightActive = true;
            g.frightSince = t.platform.clock;
            g.dir = DIR_DOWN;
        }
    }
    void GhostOnThePlayer(int32_t i) {
        ghosts[i].x = player.x;
        ghosts[i].y = player.y;
    }
};

TEST_F(ResolveFixture, PillAndPowerPillScoreAndSound) {
    Resolve();
    EXPECT_EQ(player.score, 10u);
    EXPECT_EQ(Cell(10, 14), CELL_EMPTY);
    // The power pill here brings 50, from 10 to 60. The ordinary pill beside it, at (2, 1), later
    // brings 10.
    player.x = 1;
    player.y = 1;
    Resolve();
    EXPECT_EQ(player.score, 60u);
    EXPECT_EQ(Cell(1, 1), CELL_EMPTY);
    for (const Ghost& g : ghosts) {
        EXPECT_TRUE(g.blue);
    }
    ASSERT_GE(t.platform.events.size(), 2u);
    EXPECT_EQ(t.platform.events[0].name, "pill.wav");
    EXPECT_FALSE(t.platform.events[0].sync);
    EXPECT_EQ(t.platform.events[1].name, "LargePill.wav");
    Resolve();
    EXPECT_EQ(player.score, 60u) << "each pill scores once";
    player.x = 2;
    Resolve();
    EXPECT_EQ(player.score, 70u);
}

TEST_F(ResolveFixture, AnyPillAnywhereKeepsTheMaze) {
    const std::tuple<int32_t, int32_t, uint8_t> lastPills[] = {
        {1, 1, CELL_POWER_PILL}, {19, 5, CELL_PILL}, {5, 19, CELL_PILL}, {0, 0, CELL_PILL}};
    // The player stands at (10, 14), whose pill was swept away, so nothing is eaten and the one
    // pill left has to be found by the search. The cells include row 0 and column 0 and reach
    // index 19 both ways; a search that missed one would change the maze.
    for (const auto& [x, y, code] : lastPills) {
        OnlyPillAt(x, y, code);
        Resolve();
        EXPECT_EQ(t.game.world.levelIndex, 0) << x << "," << y;
        EXPECT_EQ(Cell(x, y), code) << x << "," << y;
    }
}

TEST_F(ResolveFixture, LastPillScoresThenTheNextCallChangesMazeBeforeAnyMeeting) {
    OnlyPillAt(10, 14);
    Resolve();
    EXPECT_EQ(player.score, 10u);
    EXPECT_EQ(t.game.world.levelIndex, 0);
    BlinkingGhostsHeadingDown();
    player.x = 3;
    player.y = 4;
    GhostOnThePlayer(0);
    // A ghost that is not blue costs a life on meeting. The lives stay at 3 because the maze
    // changes first, which moves both player and ghosts away.
    ghosts[0].blue = false;
    const uint32_t before = t.platform.clock;
    Resolve();
    EXPECT_EQ(t.game.world.levelIndex, 1);
    EXPECT_EQ(player.lives, 3) << "the ghost on the player costs nothing";
    EXPECT_EQ(player.score, 10u);
    EXPECT_EQ(std::make_pair(player.x, player.y), std::make_pair(10, 14));
    MazeGrid maze1{};
    LoadMaze(maze1, 1);
    // Equality with a freshly loaded maze 1 shows that no pill is eaten in the call that changes
    // the maze, and the score of 10 agrees.
    EXPECT_EQ(t.game.world.grid, maze1);
    for (const Ghost& g : ghosts) {
        EXPECT_EQ(std::make_tuple(g.x, g.y, g.blue, g.blinking, g.blinkCount, g.frightActive),
                  std::make_tuple(10, 12, false, false, 0, false));
        EXPECT_LT(g.dir, DIR_DOWN);
    }
    // The emptied maze is shown, then the jingle holds the game.
    EXPECT_EQ(t.EventCount(EVENT_PRESENT, "copy"), 1);
    EXPECT_EQ(t.EventCount(EVENT_EFFECT, "newlevel.wav"), 1);
    EXPECT_TRUE(t.platform.events.back().sync);
    EXPECT_EQ(t.platform.clock, before) << "no newlevel.wav in this folder: it lasts 0 ms";
}

TEST_F(ResolveFixture, MazeThreeIsFollowedByMazeZero) {
    t.game.world.levelIndex = 3;
    OnlyPillAt(1, 1);
    // Emptying the last pill's cell by hand gives a maze with none left, which is the state the
    // next call acts on.
    t.game.world.grid[CellIndex(1, 1)] = CELL_EMPTY;
    Resolve();
    EXPECT_EQ(t.game.world.levelIndex, 0);
    EXPECT_EQ(Cell(10, 14), CELL_PILL);
}

TEST_F(ResolveFixture, BlueGhostIsEatenAndOnlyTheFirstOfTwoIsResolved) {
    Resolve(); // the start pill
    BlinkingGhostsHeadingDown();
    GhostOnThePlayer(1);
    GhostOnThePlayer(2);
    Resolve();
    // The start pill brought 10 and the ghost brings 200. The second ghost brings 200 again and
    // not more, so 210 becomes 410.
    EXPECT_EQ(player.score, 210u);
    // An eaten ghost goes back to the pen with its fright over, but it still heads down: it gets
    // no new heading, unlike after a death.
    EXPECT_EQ(std::make_tuple(ghosts[1].x, ghosts[1].y, ghosts[1].blue, ghosts[1].blinking,
                              ghosts[1].blinkCount, ghosts[1].frightActive, ghosts[1].dir),
              std::make_tuple(10, 12, false, false, 0, false, int32_t{DIR_DOWN}));
    EXPECT_TRUE(ghosts[2].blue) << "waits for the next call";
    EXPECT_TRUE(ghosts[0].frightActive) << "the others' cycles go on";
    Resolve();
    EXPECT_EQ(player.score, 410u);
    EXPECT_EQ(t.EventCount(EVENT_EFFECT, "gotghost.wav"), 2);
}

TEST_F(ResolveFixture, OnlyTheSameCellMeets) {
    Resolve();
    player.x = 3;
    player.y = 4;
    const std::pair<int32_t, int32_t> around[3] = {{2, 4}, {4, 4}, {3, 5}};
    for (int i = 0; i < 3; ++i) {
        ghosts[i].x = around[i].first;
        ghosts[i].y = around[i].second;
    }
    Resolve();
    EXPECT_EQ(player.lives, 3);
    EXPECT_EQ(t.EventCount(EVENT_EFFECT, "PlayDie.wav"), 0);
}

TEST_F(ResolveFixture, EachCallAdvancesTheFright) {
    Resolve();
    for (Ghost& g : ghosts) {
        g.blue = true;
        g.frightActive = true;
        // The fright began 5001 ms ago, so one call ends the blue phase and starts the blinking.
        g.frightSince = t.platform.clock - 5001;
    }
    Resolve();
    for (const Ghost& g : ghosts) {
        EXPECT_EQ(std::make_pair(g.blue, g.blinking), std::make_pair(false, true));
    }
}

TEST_F(ResolveFixture, LostLifePlaysFiveDeathFramesAndKeepsFrightRunning) {
    Resolve();
    t.platform.events.clear();
    player.lives = 2;
    player.x = 3;
    player.y = 4;
    // An empty cell makes no pill sound, so the first event is the death's.
    SetCell(t.game.world.grid, 3, 4, CELL_EMPTY);
    BlinkingGhostsHeadingDown();
    GhostOnThePlayer(0);
    ghosts[0].blue = false; // between two blinks: deadly
    const uint32_t before = t.platform.clock;
    Resolve();
    EXPECT_EQ(player.lives, 1);
    EXPECT_EQ(t.game.flow.gameState, STATE_PLAYING) << "the game goes on with one life";
    EXPECT_EQ(t.platform.events[0].name, "PlayDie.wav");
    EXPECT_EQ(t.EventCount(EVENT_PRESENT, "copy"), 6) << "the meeting, then five frames";
    EXPECT_EQ(t.EventCount(EVENT_SLEEP), 5);
    EXPECT_EQ(t.platform.clock, before + 1250);
    for (const Ghost& g : ghosts) {
        EXPECT_EQ(std::make_tuple(g.x, g.y, g.blue), std::make_tuple(10, 12, false));
        EXPECT_EQ(std::make_tuple(g.blinking, g.blinkCount, g.frightActive),
                  std::make_tuple(true, 2, true))
            << "the cycle goes on";
    }
    EXPECT_EQ(std::make_pair(player.x, player.y), std::make_pair(10, 14));
}

TEST_F(ResolveFixture, GhostsComeBackHeadingLeftUpOrRightAfterEveryDeath) {
    Resolve();
    // Headings can differ from one death to the next, so a single death would prove little. Lives
    // go back to 3 each round, or the third death would end the game.
    for (int death = 0; death < 12; ++death) {
        player.lives = 3;
        for (Ghost& g : ghosts) {
            g.dir = DIR_DOWN;
        }
        GhostOnThePlayer(0);
        Resolve();
        ASSERT_EQ(player.lives, 2);
        for (const Ghost& g : ghosts) {
            EXPECT_LT(g.dir, DIR_DOWN) << "death " << death;
        }
    }
}

TEST_F(ResolveFixture, DeathFramesDrawTiles16To20OnThePlayersCell) {
    Resolve();
    player.x = 3;
    player.y = 4;
    ghosts[0].x = 3;
    ghosts[0].y = 4;
    t.platform.recordTiles = true;
    Resolve();
    std::vector<int32_t> deathTiles;
    for (const TileCopy& copy : t.platform.tileCopies) {
        const TileIndex tile = test::TileOf(copy);
        // A cell is 20 pixels wide and high, so column 3 and row 4 lie at (60, 80). The range of
        // tiles drops whatever else is drawn there.
        if (copy.x == 60 && copy.y == 80 && tile >= TILE_DEATH_FIRST && tile <= TILE_POP) {
            deathTiles.push_back(tile);
        }
    }
    EXPECT_EQ(deathTiles,
              (std::vector<int32_t>{TILE_DEATH_FIRST, TILE_DEATH_FIRST + 1, TILE_DEATH_FIRST + 2,
                                    TILE_DEATH_FIRST + 3, TILE_POP}));
}

TEST_F(ResolveFixture, LastLifeRunsTheGameOverSequenceInOrder) {
    // Entry 9 holds 100: a final score of 0 opens no dialog, one of 100 does.
    for (const uint32_t score : {0u, 100u}) {
        SCOPED_TRACE(score);
        t.StartPlaying();
        // Eats the start pill now, so that the score set below is still the final one when the
        // last life goes.
        Resolve();
        player.lives = 1;
        player.score = score;
        // A score of 100 ties with this entry and still earns the row, while a score of 0 leaves
        // the entry's own name in place.
        t.game.highScores.table[9].score = 100;
        GhostOnThePlayer(0);
        t.platform.events.clear();
        t.platform.tileCopies.clear();
        t.platform.recordTiles = true;
        Resolve();
        EXPECT_EQ(player.lives, 0);
        EXPECT_EQ(t.game.flow.gameState, STATE_GAME_OVER);
        std::vector<std::string> order;
        for (const PlatformEvent& e : t.platform.events) {
            if (e.kind == EVENT_SLEEP) {
                order.push_back("sleep " + std::to_string(e.ms));
            } else if (e.kind != EVENT_PRESENT) {
                order.push_back(e.name + (e.sync ? " (sync)" : ""));
            }
        }
        std::vector<std::string> want = {"PlayDie.wav",         "sleep 250", "sleep 250",
                                         "sleep 250",           "sleep 250", "sleep 250",
                                         "gameover.wav (sync)", "sleep 500"};
        if (score == 100) {
            want.push_back("IDD_HIGHSCORE");
        }
        EXPECT_EQ(order, want);
        EXPECT_EQ(t.EventCount(EVENT_PRESENT, "copy"), 7);
        EXPECT_EQ(NameOf(t.game.highScores.table[9].name), score == 100 ? "" : "Ulo");
        // The phase starts when the sequence is over, so the sleeps do not count towards the time
        // it has run.
        EXPECT_EQ(t.game.flow.phaseStart, t.platform.clock);
        // The banner goes over the last death frame.
        const auto& copies = t.platform.tileCopies;
        const auto pop = std::find_if(copies.begin(), copies.end(), [](const TileCopy& c) {
            return test::TileOf(c) == TILE_POP;
        });
        // Searching from the pop tile onwards makes the order part of the check: a banner drawn
        // before it would not be found.
        const auto banner = std::find_if(pop, copies.end(), [](const TileCopy& c) {
            return test::TileOf(c) == TILE_GAME_OVER_PANEL && c.x == 180 && c.y == 200;
        });
        EXPECT_NE(banner, copies.end());
    }
}

} // namespace
} // namespace glomper
