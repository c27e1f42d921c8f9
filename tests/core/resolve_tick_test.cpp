#include <gtest/gtest.h>

#include "core/flow/resolve_tick.h"
#include "core/world/mazes.h"
#include "tests/core/test_game.h"

namespace glomper {
namespace {

// A game in play with the ghosts parked out of the player's way at the pen.
struct ResolveFixture : testing::Test {
    test::TestGame t;
    Player& player = t.game.world.player;
    std::array<Ghost, 3>& ghosts = t.game.world.ghosts;

    void SetUp() override {
        t.StartPlaying();
        t.platform.events.clear();
    }
    void Resolve() { ResolveTick(t.game, t.platform); }
    uint8_t Cell(int32_t x, int32_t y) const { return t.game.world.grid[CellIndex(x, y)]; }
    void OnlyPillAt(int32_t x, int32_t y) {
        for (uint8_t& code : t.game.world.grid) {
            if (code == CELL_PILL || code == CELL_POWER_PILL) {
                code = CELL_EMPTY;
            }
        }
        t.game.world.grid[CellIndex(x, y)] = CELL_PILL;
    }
};

TEST_F(ResolveFixture, PillAndPowerPillScoreAndSound) {
    Resolve();
    EXPECT_EQ(player.score, 10u);
    EXPECT_EQ(Cell(10, 14), CELL_EMPTY);
    player.x = 1;
    player.y = 1;
    Resolve();
    EXPECT_EQ(player.score, 60u);
    for (const Ghost& g : ghosts) {
        EXPECT_EQ(g.blue, 1);
    }
    ASSERT_GE(t.platform.events.size(), 2u);
    EXPECT_EQ(t.platform.events[0].name, "pill.wav");
    EXPECT_FALSE(t.platform.events[0].sync);
    EXPECT_EQ(t.platform.events[1].name, "LargePill.wav");
}

TEST_F(ResolveFixture, LastPillScoresThenTheNextCallChangesMazeBeforeAnyMeeting) {
    OnlyPillAt(10, 14);
    Resolve();
    EXPECT_EQ(player.score, 10u);
    EXPECT_EQ(t.game.world.levelIndex, 0);
    player.x = 3;
    player.y = 4;
    ghosts[0].x = 3;
    ghosts[0].y = 4;
    ghosts[1].frightActive = 1;
    ghosts[1].blue = 1;
    const uint32_t before = t.platform.clock;
    Resolve();
    EXPECT_EQ(t.game.world.levelIndex, 1);
    EXPECT_EQ(player.lives, 3) << "the ghost on the player costs nothing";
    EXPECT_EQ(player.score, 10u);
    EXPECT_EQ(std::make_pair(player.x, player.y), std::make_pair(10, 14));
    MazeGrid maze1{};
    LoadMaze(maze1, 1);
    EXPECT_EQ(t.game.world.grid, maze1);
    for (const Ghost& g : ghosts) {
        EXPECT_EQ(std::make_tuple(g.x, g.y, g.blue, g.frightActive), std::make_tuple(10, 12, 0, 0));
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
    t.game.world.grid[CellIndex(1, 1)] = CELL_EMPTY;
    Resolve();
    EXPECT_EQ(t.game.world.levelIndex, 0);
    EXPECT_EQ(Cell(10, 14), CELL_PILL);
}

TEST_F(ResolveFixture, BlueGhostIsEatenAndOnlyTheFirstOfTwoIsResolved) {
    Resolve(); // the start pill
    for (int i : {1, 2}) {
        ghosts[i].x = player.x;
        ghosts[i].y = player.y;
        ghosts[i].blue = 1;
        ghosts[i].frightActive = 1;
        ghosts[i].frightSince = t.platform.clock;
        ghosts[i].dir = DIR_UP;
    }
    Resolve();
    EXPECT_EQ(player.score, 210u);
    EXPECT_EQ(std::make_tuple(ghosts[1].x, ghosts[1].y, ghosts[1].blue, ghosts[1].frightActive,
                              ghosts[1].dir),
              std::make_tuple(10, 12, 0, 0, int32_t{DIR_UP}));
    EXPECT_EQ(ghosts[2].blue, 1) << "waits for the next call";
    Resolve();
    EXPECT_EQ(player.score, 410u);
    EXPECT_EQ(t.EventCount(EVENT_EFFECT, "gotghost.wav"), 2);
}

TEST_F(ResolveFixture, LostLifePlaysFiveDeathFramesAndKeepsFrightRunning) {
    Resolve();
    t.platform.events.clear();
    ghosts[0].x = player.x;
    ghosts[0].y = player.y;
    ghosts[1].frightActive = 1;
    ghosts[1].blue = 1;
    ghosts[1].frightSince = t.platform.clock;
    const uint32_t before = t.platform.clock;
    Resolve();
    EXPECT_EQ(player.lives, 2);
    EXPECT_EQ(t.platform.events[0].name, "PlayDie.wav");
    EXPECT_EQ(t.EventCount(EVENT_PRESENT, "copy"), 6) << "the meeting, then five frames";
    EXPECT_EQ(t.EventCount(EVENT_SLEEP), 5);
    EXPECT_EQ(t.platform.clock, before + 1250);
    EXPECT_EQ(ghosts[1].blue, 0);
    EXPECT_EQ(ghosts[1].frightActive, 1);
    EXPECT_EQ(t.game.flow.gameState, STATE_PLAYING);
    EXPECT_EQ(std::make_pair(player.x, player.y), std::make_pair(10, 14));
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
        if (copy.x == 60 && copy.y == 80 && tile >= TILE_DEATH_FIRST && tile <= TILE_POP) {
            deathTiles.push_back(tile);
        }
    }
    EXPECT_EQ(deathTiles,
              (std::vector<int32_t>{TILE_DEATH_FIRST, TILE_DEATH_FIRST + 1, TILE_DEATH_FIRST + 2,
                                    TILE_DEATH_FIRST + 3, TILE_POP}));
}

TEST_F(ResolveFixture, LastLifeRunsTheGameOverSequenceInOrder) {
    Resolve();
    player.lives = 1;
    player.score = 0;
    t.game.highScores.table[9].score = 100; // no qualifying score: no dialog
    ghosts[0].x = player.x;
    ghosts[0].y = player.y;
    t.platform.events.clear();
    Resolve();
    EXPECT_EQ(player.lives, 0);
    EXPECT_EQ(t.game.flow.gameState, STATE_GAME_OVER);
    std::vector<std::string> order;
    for (const PlatformEvent& e : t.platform.events) {
        if (e.kind == EVENT_SLEEP) {
            order.push_back("sleep " + std::to_string(e.ms));
        } else if (e.kind != EVENT_PRESENT) {
            order.push_back(e.name);
        }
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"PlayDie.wav", "sleep 250", "sleep 250", "sleep 250",
                                        "sleep 250", "sleep 250", "gameover.wav", "sleep 500"}));
    EXPECT_EQ(t.EventCount(EVENT_PRESENT, "copy"), 7);
    EXPECT_EQ(t.EventCount(EVENT_DIALOG), 0);
    EXPECT_EQ(t.game.flow.phaseStart, t.platform.clock);
}

TEST_F(ResolveFixture, TradingCellsMeetsInTheFirstCall) {
    test::TestGame& g = t;
    Resolve();
    // Player moved from (3,4) to (4,4) while the ghost stands on (4,4) about to move to (3,4).
    player.x = 4;
    player.y = 4;
    ghosts[0].x = 4;
    ghosts[0].y = 4;
    ghosts[0].dir = DIR_LEFT;
    g.game.world.grid[CellIndex(4, 4)] = CELL_EMPTY;
    Resolve();
    EXPECT_EQ(player.lives, 2);
}

} // namespace
} // namespace glomper
