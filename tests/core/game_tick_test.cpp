#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "core/flow/game_tick.h"
#include "core/world/player_movement.h"
#include "headless/waits.h"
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
    for (const GameState state : {STATE_TITLE, STATE_SCORES, STATE_GAME_OVER}) {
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
    t.Tick(VKEY_DOWN);
    EXPECT_EQ(t.game.world.player.y, before.player.y);
    EXPECT_NE(t.game.status.livesFrame, livesFrame);
    TogglePause(t.game);
    t.Tick(t.game.flow.lastKey);
    EXPECT_EQ(t.game.world.player.y, before.player.y + 1) << "resumes with the key from the pause";
}

TEST(GameFlow, NewGameFromAnyStateShowsTheFreshMazeAtOnce) {
    for (const GameState state :
         {STATE_TITLE, STATE_PLAYING, STATE_PAUSED, STATE_SCORES, STATE_GAME_OVER}) {
        test::TestGame t;
        t.game.flow.gameState = state;
        t.game.flow.lastKey = VKEY_RIGHT;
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
    for (const Case c : {Case{0, 14, 0}, Case{VKEY_UP, 14, 10}, Case{VKEY_DOWN, 15, 10}}) {
        test::TestGame t;
        t.StartPlaying();
        t.platform.events.clear();
        t.Tick(c.key);
        EXPECT_EQ(t.game.world.player.y, c.wantY) << "key " << c.key;
        EXPECT_EQ(t.game.world.player.score, c.wantScore) << "key " << c.key;
        EXPECT_EQ(t.game.world.grid[CellIndex(10, 14)], CELL_EMPTY) << "key " << c.key;
        EXPECT_EQ(t.EventCount(EVENT_PRESENT, "copy"), 1) << "one frame a tick";
    }
}

TEST(GameFlow, GameOverHoldsMoreThan5000MsThenTheTitleFollows) {
    // The second start lies 1000 ms before the tick count wraps, so the hold ends on the far side
    // of zero.
    for (const uint32_t start : {200000u, 0xFFFFFFFFu - 1000u}) {
        test::TestGame t;
        t.StartPlaying(); // leaves a playfield in the back buffer
        t.game.flow.gameState = STATE_GAME_OVER;
        t.game.flow.phaseStart = start;
        t.platform.events.clear();
        // GameTick is called directly because Tick would move the clock past the exact limit being
        // tested.
        t.platform.clock = start + 5000;
        GameTick(t.game, t.platform);
        EXPECT_EQ(t.game.flow.gameState, STATE_GAME_OVER);
        EXPECT_FALSE(test::AllBlack(t.platform.BackBuffer()));
        t.platform.clock = start + 5001;
        GameTick(t.game, t.platform);
        EXPECT_EQ(t.game.flow.gameState, STATE_TITLE);
        // phaseStart keeps the moment of the game over, so the title that follows is timed from
        // there and not from its own beginning.
        EXPECT_EQ(t.game.flow.phaseStart, start);
        EXPECT_TRUE(test::AllBlack(t.platform.BackBuffer()))
            << "the title starts on a cleared buffer";
        EXPECT_TRUE(t.platform.events.empty()) << "the hold shows nothing new";
    }
}

TEST(GameFlow, UnknownStateOnlyRendersThePlayfield) {
    test::TestGame t;
    t.StartPlaying();
    t.game.flow.gameState = static_cast<GameState>(4); // between the named states
    const World before = t.game.world;
    t.platform.events.clear();
    t.Tick(VKEY_LEFT);
    EXPECT_EQ(t.game.world.player.x, before.player.x);
    EXPECT_EQ(t.game.flow.gameState, 4);
    EXPECT_EQ(t.EventCount(EVENT_PRESENT, "copy"), 1);
}

using GhostPlaces = std::vector<std::tuple<int32_t, int32_t, int32_t>>;

// Where the ghosts stand and head after each of 60 ticks of a game played from `clock` with the
// generator in `state`.
GhostPlaces GhostsInPlay(uint32_t clock, uint32_t state) {
    test::TestGame t;
    t.StartPlaying();
    t.platform.clock = clock;
    t.game.random.state = state;
    GhostPlaces places;
    for (int i = 0; i < 60; ++i) {
        t.Tick(i < 30 ? VKEY_RIGHT : VKEY_DOWN);
        for (const Ghost& g : t.game.world.ghosts) {
            places.emplace_back(g.x, g.y, g.dir);
        }
    }
    return places;
}

// Each playing tick seeds the generator with the clock: the ghosts' choices follow from the
// moment alone, whatever was drawn before it.
TEST(GameFlow, PlayingTicksSeedTheGeneratorFromTheClock) {
    // Only the generator's state differs between the first two runs, and only the clock between
    // the first and the third.
    const GhostPlaces played = GhostsInPlay(200000, 1);
    EXPECT_EQ(GhostsInPlay(200000, 987654321u), played) << "the same moment plays the same";
    EXPECT_NE(GhostsInPlay(300000, 1), played) << "another moment plays otherwise";
}

// The player moves, the tick's first resolution follows, then the ghosts move and the second
// resolution follows, so a meeting is found whichever way the two come together.
TEST(GameFlow, MeetingsAreFoundAfterEachMove) {
    struct Case {
        const char* name;
        int32_t key;
        int32_t meetX;
    };
    // The player at (3, 4), ghost 0 at (4, 4) heading left.
    const Case cases[] = {
        {"trading cells meets in the first resolution, before the ghost moves", VKEY_RIGHT, 4},
        {"a ghost stepping onto the player meets in the second", 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestGame t;
        t.StartPlaying();
        Player& player = t.game.world.player;
        player.x = 3;
        player.y = 4;
        t.game.world.ghosts[0].x = 4;
        t.game.world.ghosts[0].y = 4;
        t.game.world.ghosts[0].dir = DIR_LEFT;
        t.platform.recordTiles = true;
        t.Tick(c.key);
        EXPECT_EQ(player.lives, 2);
        int deathFramesAtTheMeeting = 0;
        for (const TileCopy& copy : t.platform.tileCopies) {
            if (test::TileOf(copy) == TILE_DEATH_FIRST) {
                EXPECT_EQ(std::pair(copy.x, copy.y), std::pair(TILE_SIZE * c.meetX, 80));
                ++deathFramesAtTheMeeting;
            }
        }
        EXPECT_EQ(deathFramesAtTheMeeting, 1);
    }
}

// What the rules hold of a game, for comparing two: the actors, the maze and the flow.
auto Held(const Game& g) {
    std::vector<int64_t> values = {g.flow.gameState,     g.flow.lastKey,       g.flow.phaseStart,
                                   g.flow.beat,          g.flow.deathFrame,    g.flow.tickPart,
                                   g.world.levelIndex,   g.world.player.x,     g.world.player.y,
                                   g.world.player.lives, g.world.player.score, g.status.livesFrame};
    for (const Ghost& ghost : g.world.ghosts) {
        values.insert(values.end(), {ghost.x, ghost.y, ghost.dir, ghost.blue});
    }
    values.insert(values.end(), g.world.grid.begin(), g.world.grid.end());
    return values;
}

TEST(GameFlow, AWaitIsPlainDataThatACopyGoesOnFrom) {
    test::TestGame t;
    t.StartPlaying();
    // Standing still until a ghost comes: the tick stops at the first death frame.
    Wait wait;
    for (int i = 0; i < 400 && wait.kind == WAIT_NONE; ++i) {
        t.platform.clock += TICK_PERIOD_MS;
        wait = GameTick(t.game, t.platform);
    }
    ASSERT_EQ(wait.kind, WAIT_TIME);
    EXPECT_EQ(wait.ms, 250u);
    EXPECT_EQ(t.game.flow.beat, BEAT_DEATH_FRAME);
    EXPECT_EQ(t.game.flow.tickPart, TICK_PART_SECOND) << "caught on the ghosts' step";

    // A tick while the game waits is dropped: nothing moves, nothing is drawn.
    const Game before = t.game;
    const size_t events = t.platform.events.size();
    t.platform.clock += TICK_PERIOD_MS;
    EXPECT_EQ(GameTick(t.game, t.platform).kind, WAIT_TIME);
    EXPECT_EQ(Held(t.game), Held(before));
    EXPECT_EQ(t.platform.events.size(), events);

    // The copy taken in the wait goes on to the same game as the original.
    Game copy = before;
    test::TestGame other;
    other.platform.clock = t.platform.clock;
    SettleWaits(t.game, t.platform, wait);
    SettleWaits(copy, other.platform, wait);
    EXPECT_EQ(Held(copy), Held(t.game));
    EXPECT_EQ(t.game.flow.beat, BEAT_NONE);
    EXPECT_EQ(t.game.flow.tickPart, TICK_PART_NONE) << "the ghosts' step and the playfield came";
    EXPECT_EQ(t.game.world.player.lives, STARTING_LIVES - 1);
}

} // namespace
} // namespace glomper
