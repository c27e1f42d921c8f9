/*
 * Checks when background music is opened, played, stopped and closed as the game moves between
 * title, play, pause and game over, and that a synchronous sound effect takes up game time. The
 * tests drive a game through ticks and direct calls while the headless platform logs events;
 * TakeMusic reads that log and empties it. Each expectation therefore covers only what happened
 * since the previous one, and the steps of a session cannot be reordered. The ids that stand for
 * open pieces are tested on their own.
 */
#include <gtest/gtest.h>

#include "core/audio/music_devices.h"
#include "core/flow/game_tick.h"
#include "core/flow/resolve_tick.h"
#include "tests/core/test_game.h"

namespace glomper {
namespace {

// The music calls since the last look, as "action file" strings.
std::vector<std::string> TakeMusic(HeadlessPlatform& platform) {
    std::vector<std::string> calls;
    for (const PlatformEvent& e : platform.events) {
        if (e.kind == EVENT_MUSIC) {
            calls.push_back(e.action + " " + e.name);
        }
    }
    // Events of other kinds are dropped as well, so a test that needs them must look before
    // calling this.
    platform.events.clear();
    return calls;
}

using Calls = std::vector<std::string>;

TEST(MusicDevices, IdsStartAtOneAndAreNeverHandedOutTwice) {
    MusicDevices devices;
    const uint32_t intro = devices.Open("INTRO.MID");
    const uint32_t chase = devices.Open("CHASE.MID");
    EXPECT_EQ(intro, 1u) << "0 would say the piece could not be opened";
    EXPECT_NE(chase, intro);
    ASSERT_NE(devices.Find(chase), nullptr);
    EXPECT_EQ(*devices.Find(chase), "CHASE.MID");
    EXPECT_TRUE(devices.Close(intro));
    EXPECT_EQ(devices.Find(intro), nullptr);
    EXPECT_FALSE(devices.Close(intro)) << "closed twice";
    EXPECT_EQ(devices.Find(0), nullptr);
    // Id 1 is free again by now but must not return: a holder of the old id could otherwise close
    // or find the wrong piece.
    const uint32_t again = devices.Open("INTRO.MID");
    EXPECT_NE(again, intro) << "a closed id handed out again";
    EXPECT_NE(again, chase);
    EXPECT_EQ(*devices.Find(chase), "CHASE.MID") << "another piece's close or open touched it";
}

TEST(Music, ASessionsSequence) {
    test::TestGame t;
    test::WriteFile("INTRO.MID", "piece");
    test::WriteFile("CHASE.MID", "piece");
    // The first tick opens and plays the piece; the second changes the screen and must add no
    // calls.
    t.Tick(0);
    t.Tick(0);
    EXPECT_EQ(TakeMusic(t.platform), (Calls{"open INTRO.MID", "play INTRO.MID"}))
        << "the screen switch does not restart the piece";
    EXPECT_EQ(t.game.flow.gameState, STATE_SCORES);
    // The end of a piece is only noted here. The next tick restarts it, closing the old device
    // before opening a new one.
    MusicEnded(t.game);
    t.Tick(0);
    EXPECT_EQ(TakeMusic(t.platform),
              (Calls{"stop INTRO.MID", "close INTRO.MID", "open INTRO.MID", "play INTRO.MID"}));
    // NewGame silences the intro at once, without waiting for a tick; the chase piece starts in
    // the ticks that follow.
    NewGame(t.game, t.platform);
    EXPECT_EQ(TakeMusic(t.platform), (Calls{"stop INTRO.MID", "close INTRO.MID"}));
    t.Tick(0);
    t.Tick(0);
    EXPECT_EQ(TakeMusic(t.platform), (Calls{"open CHASE.MID", "play CHASE.MID"}));
    TogglePause(t.game);
    // The piece ends during the pause. The end is remembered, and the restart comes with the first
    // tick after the pause.
    MusicEnded(t.game);
    t.Tick(0);
    EXPECT_EQ(TakeMusic(t.platform), Calls{}) << "a pause does not restart the piece";
    TogglePause(t.game);
    t.Tick(0);
    EXPECT_EQ(TakeMusic(t.platform),
              (Calls{"stop CHASE.MID", "close CHASE.MID", "open CHASE.MID", "play CHASE.MID"}));

    // The last life goes: the music stops before the banner; the hold is silent.
    t.game.world.player.lives = 1;
    t.game.world.ghosts[0].x = t.game.world.player.x;
    t.game.world.ghosts[0].y = t.game.world.player.y;
    // Puts the table out of the player's reach, so the game returns to the title without asking
    // for a name.
    t.game.highScores.table[9].score = 1000000;
    t.Resolve();
    EXPECT_EQ(TakeMusic(t.platform), (Calls{"stop CHASE.MID", "close CHASE.MID"}));
    t.Tick(0);
    EXPECT_EQ(TakeMusic(t.platform), Calls{});
    // Moves the clock past the game-over hold, so that a single tick ends it.
    t.platform.clock += 5000;
    t.Tick(0);
    ASSERT_EQ(t.game.flow.gameState, STATE_TITLE);
    t.Tick(0);
    EXPECT_EQ(TakeMusic(t.platform), (Calls{"open INTRO.MID", "play INTRO.MID"}));
}

TEST(Music, AMissingPieceIsNotRetriedAndDoesNotBlockTheOther) {
    test::TestGame t;
    test::WriteFile("CHASE.MID", "piece");
    for (int i = 0; i < 20; ++i) {
        t.Tick(0);
    }
    // One attempt in twenty ticks, and no play after it.
    EXPECT_EQ(TakeMusic(t.platform), (Calls{"open INTRO.MID"}));
    // The flag reads started although nothing sounds, so it records the attempt rather than
    // success.
    EXPECT_EQ(t.game.music.playing, MUSIC_STARTED);
    NewGame(t.game, t.platform);
    // StopMusic leaves the flag alone when nothing is open, as the next test shows, so NewGame has
    // to reset it for the chase piece to get its turn.
    EXPECT_EQ(t.game.music.playing, MUSIC_STOPPED);
    t.Tick(0);
    EXPECT_EQ(TakeMusic(t.platform), (Calls{"open CHASE.MID", "play CHASE.MID"}));
}

TEST(Music, StopWithNothingOpenLeavesThePlayingFlag) {
    MusicState music;
    music.playing = MUSIC_STARTED;
    HeadlessPlatform platform;
    StopMusic(music, platform);
    EXPECT_EQ(music.playing, MUSIC_STARTED);
    EXPECT_TRUE(platform.events.empty());
}

TEST(Effects, SynchronousJinglesHoldTheClockForTheirLength) {
    test::TestGame t;
    // A WAV of 0.5 s: 8-bit mono at 8000 samples a second, 4000 bytes of data.
    auto le32 = [](uint32_t v) {
        // Each cast keeps the low eight bits, so 8000 (0x1F40) gives 40 1F 00 00.
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    const std::string format = std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(8000) +
                               std::string("\x01\x00\x08\x00", 4);
    // The RIFF size counts what follows its own 8 bytes: 4 for "WAVE", 24 for the format chunk, 8
    // for the data header and the 4000 samples. 0x80 is silence in unsigned 8-bit sound.
    test::WriteFile("newlevel.wav", "RIFF" + le32(36 + 4000) + "WAVEfmt " + le32(16) + format +
                                        "data" + le32(4000) + std::string(4000, '\x80'));
    t.StartPlaying();
    // With no pill left the level counts as finished, which makes Resolve play the jingle.
    for (uint8_t& code : t.game.world.grid) {
        if (code == CELL_PILL || code == CELL_POWER_PILL) {
            code = CELL_EMPTY;
        }
    }
    const uint32_t before = t.platform.clock;
    t.Resolve();
    // 4000 samples at 8000 a second last 500 ms, and the clock must have moved by exactly that.
    EXPECT_EQ(t.platform.clock, before + 500);
}

} // namespace
} // namespace glomper
