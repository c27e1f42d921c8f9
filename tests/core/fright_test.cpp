/*
 * Steps ghosts through fright by setting the headless clock and running one update at a time.
 * StartFright turns them blue; UpdateFright later moves them to blinking and then to idle,
 * measuring each phase or blink step from frightSince. Tests probe both sides of each time limit,
 * because a limit must be exceeded, not just reached.
 */
#include <gtest/gtest.h>

#include "core/ghosts/fright.h"
#include "headless/headless_platform.h"

namespace glomper {
namespace {

struct FrightFixture : testing::Test {
    World world;
    HeadlessPlatform platform;

    // Takes an absolute time and makes a single update, however far the clock jumps.
    void At(uint32_t ms) {
        platform.clock = ms;
        UpdateFright(world, platform.TickCount());
    }
    const Ghost& g() const { return world.ghosts[0]; }
};

TEST_F(FrightFixture, BlueForMoreThan5000MsThenThreeBlinksThenIdle) {
    // The second start makes the 32-bit clock wrap during the blue phase: start + 5000 comes out
    // as 2999, so only an unsigned difference gives the right elapsed time.
    for (const uint32_t start : {TEST_CLOCK_START, 0xFFFFFFFFu - 2000u}) {
        SCOPED_TRACE(start);
        platform.clock = start;
        StartFright(world, platform.TickCount());
        for (const Ghost& ghost : world.ghosts) {
            EXPECT_TRUE(ghost.blue);
            EXPECT_TRUE(ghost.frightActive);
            EXPECT_EQ(ghost.frightSince, start);
        }
        At(start + 5000);
        EXPECT_TRUE(g().blue) << "exactly 5000 ms is not yet enough";
        EXPECT_FALSE(g().blinking);
        At(start + 5001);
        EXPECT_FALSE(g().blue);
        EXPECT_TRUE(g().blinking);
        EXPECT_EQ(g().frightSince, start + 5001);
        // Each blink step needs more than 250 ms; a blink counts on turning back.
        uint32_t now = start + 5001;
        const bool wantBlue[6] = {true, false, true, false, true, false};
        const int32_t wantCount[6] = {0, 1, 1, 2, 2, 0};
        for (int step = 0; step < 6; ++step) {
            At(now + 250);
            // At exactly 250 ms the colour of the step before still holds; before step 0 that is
            // the not-blue end of the blue phase.
            EXPECT_EQ(g().blue, step == 0 ? false : wantBlue[step - 1])
                << "step " << step << " at exactly 250 ms";
            now += 251;
            At(now);
            EXPECT_EQ(g().blue, wantBlue[step]) << "step " << step;
            // The third turn back ends the fright and resets the count, so the last value is 0,
            // not 3.
            EXPECT_EQ(g().blinkCount, wantCount[step]) << "step " << step;
        }
        EXPECT_FALSE(g().frightActive);
        EXPECT_FALSE(g().blinking);
        EXPECT_EQ(g().frightSince, 0u);
    }
}

TEST_F(FrightFixture, SecondPowerPillMidBlinkRestartsEveryGhost) {
    platform.clock = 1000;
    StartFright(world, platform.TickCount());
    // 6001 ends the blue phase begun at 1000, 6252 turns the ghost blue and 6503 turns it back,
    // which counts one blink.
    At(6001);
    At(6252);
    At(6503);
    ASSERT_EQ(g().blinkCount, 1);
    platform.clock = 7000;
    StartFright(world, platform.TickCount());
    EXPECT_TRUE(g().blue);
    EXPECT_FALSE(g().blinking);
    EXPECT_EQ(g().blinkCount, 0);
    // 5000 ms after the second pill, so still blue; the time runs from 7000, not from 1000.
    At(12000);
    EXPECT_TRUE(g().blue);
    At(12001);
    EXPECT_FALSE(g().blue);
}

TEST_F(FrightFixture, IdleGhostIsLeftAloneEvenWhenBlue) {
    // Blue is set without frightActive, and it is the latter that makes an update act on a ghost.
    world.ghosts[1].blue = true;
    world.ghosts[1].frightSince = 5;
    At(900000);
    EXPECT_TRUE(world.ghosts[1].blue);
    EXPECT_EQ(world.ghosts[1].frightSince, 5u);
}

TEST_F(FrightFixture, CallEndingTheBluePhaseMakesNoBlinkStep) {
    platform.clock = 0;
    StartFright(world, platform.TickCount());
    At(100000);
    EXPECT_TRUE(g().blinking);
    EXPECT_FALSE(g().blue);
    // A long wait in the blinking phase makes one step per update, not many.
    At(200000);
    // The 100000 ms wait would hold hundreds of 251 ms steps, yet only the first, turning blue, is
    // made.
    EXPECT_TRUE(g().blue);
    EXPECT_EQ(g().blinkCount, 0);
}

} // namespace
} // namespace glomper
