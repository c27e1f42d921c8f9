#include <gtest/gtest.h>

#include "core/flow/game_tick.h"
#include "tests/core/test_game.h"

namespace glomper {
namespace {

TEST(GameFlow, StartUpLeavesTheTitleStateAndABlackWindow) {
    test::TestGame t;
    EXPECT_EQ(t.game.flow.gameState, STATE_TITLE);
    EXPECT_EQ(t.game.flow.phaseStart, 0u);
    ASSERT_EQ(t.platform.events.size(), 1u);
    EXPECT_EQ(t.platform.events[0].name, "black");
}

TEST(GameFlow, PauseAndDeactivationOnlyActOnARunningGame) {
    test::TestGame t;
    for (const int32_t state : {STATE_TITLE, STATE_SCORES, STATE_GAME_OVER}) {
        t.game.flow.gameState = state;
        TogglePause(t.game);
        DeactivationPause(t.game, 0);
        EXPECT_EQ(t.game.flow.gameState, state);
    }
    t.StartPlaying();
    DeactivationPause(t.game, 1);
    EXPECT_EQ(t.game.flow.gameState, STATE_PLAYING);
    DeactivationPause(t.game, 0);
    EXPECT_EQ(t.game.flow.gameState, STATE_PAUSED);
    DeactivationPause(t.game, 1);
    EXPECT_EQ(t.game.flow.gameState, STATE_PAUSED) << "becoming active never resumes";
    TogglePause(t.game);
    EXPECT_EQ(t.game.flow.gameState, STATE_PLAYING);
}

TEST(GameFlow, PausedTicksRedrawButKeepTheKeyForLater) {
    test::TestGame t;
    t.StartPlaying();
    TogglePause(t.game);
    const World before = t.game.world;
    const int32_t livesFrame = t.game.status.livesFrame;
    t.Tick(40);
    EXPECT_EQ(t.game.world.player.y, before.player.y);
    EXPECT_NE(t.game.status.livesFrame, livesFrame);
    TogglePause(t.game);
    t.Tick(t.game.flow.lastKey);
    EXPECT_EQ(t.game.world.player.y, before.player.y + 1) << "resumes with the key from the pause";
}

TEST(GameFlow, NewGameFromAnyStateShowsTheFreshMazeAtOnce) {
    for (const int32_t state :
         {STATE_TITLE, STATE_PLAYING, STATE_PAUSED, STATE_SCORES, STATE_GAME_OVER}) {
        test::TestGame t;
        t.game.flow.gameState = state;
        t.game.flow.lastKey = 39;
        t.game.world.player.score = 990;
        t.game.world.player.lives = 1;
        t.game.world.levelIndex = 2;
        t.platform.events.clear();
        NewGame(t.game, t.platform);
        EXPECT_EQ(t.game.flow.gameState, STATE_PLAYING);
        EXPECT_EQ(t.game.flow.lastKey, 0);
        EXPECT_EQ(t.game.world.player.score, 0u);
        EXPECT_EQ(t.game.world.player.lives, 3);
        EXPECT_EQ(t.game.world.levelIndex, 0);
        EXPECT_EQ(t.EventCount(EVENT_PRESENT, "copy"), 2);
        t.Tick(0);
        EXPECT_EQ(std::make_pair(t.game.world.player.x, t.game.world.player.y),
                  std::make_pair(10, 14));
        EXPECT_EQ(t.game.world.player.score, 0u) << "the start pill is cleared unscored";
    }
}

TEST(GameFlow, FirstTickOfAGameWithTheStartPill) {
    struct Case {
        int32_t key;
        int32_t wantY;
        uint32_t wantScore;
    };
    // No key clears the start pill unscored; up is blocked, so the pill stays to be eaten;
    // down leaves it cleared and eats the next one.
    for (const Case c : {Case{0, 14, 0}, Case{38, 14, 10}, Case{40, 15, 10}}) {
        test::TestGame t;
        t.StartPlaying();
        t.Tick(c.key);
        EXPECT_EQ(t.game.world.player.y, c.wantY) << "key " << c.key;
        EXPECT_EQ(t.game.world.player.score, c.wantScore) << "key " << c.key;
        EXPECT_EQ(t.game.world.grid[CellIndex(10, 14)], CELL_EMPTY) << "key " << c.key;
    }
}

TEST(GameFlow, GameOverHoldsMoreThan5000MsThenTheTitleFollows) {
    for (const uint32_t start : {200000u, 0xFFFFFFFFu - 1000u}) {
        test::TestGame t;
        t.game.flow.gameState = STATE_GAME_OVER;
        t.game.flow.phaseStart = start;
        t.platform.clock = start + 5000;
        GameTick(t.game, t.platform);
        EXPECT_EQ(t.game.flow.gameState, STATE_GAME_OVER);
        t.platform.clock = start + 5001;
        GameTick(t.game, t.platform);
        EXPECT_EQ(t.game.flow.gameState, STATE_TITLE);
        EXPECT_EQ(t.game.flow.phaseStart, start);
    }
}

TEST(GameFlow, UnknownStateOnlyRendersThePlayfield) {
    test::TestGame t;
    t.StartPlaying();
    t.game.flow.gameState = 4;
    const World before = t.game.world;
    t.platform.events.clear();
    t.Tick(37);
    EXPECT_EQ(t.game.world.player.x, before.player.x);
    EXPECT_EQ(t.game.flow.gameState, 4);
    EXPECT_EQ(t.EventCount(EVENT_PRESENT, "copy"), 1);
}

TEST(GameFlow, PlayingTickSeedsFromTheClockSoTheSameMomentPlaysTheSame) {
    std::array<World, 2> results;
    for (World& result : results) {
        test::TestGame t;
        t.StartPlaying();
        for (int i = 0; i < 60; ++i) {
            t.Tick(i < 30 ? 39 : 40);
        }
        result = t.game.world;
    }
    EXPECT_EQ(results[0].grid, results[1].grid);
    for (int i = 0; i < GHOST_COUNT; ++i) {
        EXPECT_EQ(results[0].ghosts[i].x, results[1].ghosts[i].x);
        EXPECT_EQ(results[0].ghosts[i].dir, results[1].ghosts[i].dir);
    }
}

} // namespace
} // namespace glomper
