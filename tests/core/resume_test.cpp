// Keeping the game in progress and taking it up again.
#include <gtest/gtest.h>

#include <functional>

#include "core/entry_points.h"
#include "core/replay/replay_format.h"
#include "core/replay/replay_player.h"
#include "core/scores/high_score_file.h"
#include "core/scores/high_score_table.h"
#include "core/snapshot/resume_record.h"
#include "core/virtual_keys.h"
#include "headless/waits.h"
#include "resource.h"
#include "tests/core/test_game.h"

namespace glomper {
namespace {

// A game some way in, its score above nothing.
struct GameInPlay : test::TestGame {
    // Each key is pressed for six ticks in turn: right, up, left, down, and the last of the 25
    // ticks is right again. The tests rely on the game still being in progress afterwards.
    GameInPlay() {
        RunMenuCommand(game, platform, CMD_NEW_GAME);
        const int32_t keys[] = {VKEY_RIGHT, VKEY_UP, VKEY_LEFT, VKEY_DOWN};
        for (int32_t i = 0; i < 25; ++i) {
            Tick(keys[(i / 6) % 4]);
        }
    }
};

// Alternates five ticks of left with six of up. The bound of 20000 may also end the loop, so
// callers check that the game is over.
void PlayToTheEnd(test::TestGame& test) {
    for (int32_t i = 0; i < 20000 && GameInProgress(test.game); ++i) {
        test.Tick(i % 11 < 5 ? VKEY_LEFT : VKEY_UP);
    }
}

TEST(Resume, AKeptGameComesBackWhereItWasAndPaused) {
    GameInPlay played;
    ASSERT_TRUE(HasGameToResume(played.game));
    const std::string record = EncodeResumeRecord(played.game, played.platform.clock);

    test::TestGame next;
    uint32_t clock = 0;
    std::string error;
    ASSERT_TRUE(ResumeFromRecord(record, next.game, next.platform, clock, error)) << error;
    EXPECT_EQ(clock, played.platform.clock);
    EXPECT_EQ(next.game.flow.gameState, STATE_PAUSED);
    EXPECT_EQ(next.game.world.grid, played.game.world.grid);
    EXPECT_EQ(next.game.world.player.score, played.game.world.player.score);
    EXPECT_EQ(next.game.world.player.lives, played.game.world.player.lives);
    EXPECT_EQ(next.game.world.player.x, played.game.world.player.x);
    for (size_t i = 0; i < next.game.world.ghosts.size(); ++i) {
        EXPECT_EQ(next.game.world.ghosts[i].x, played.game.world.ghosts[i].x);
        EXPECT_EQ(next.game.world.ghosts[i].dir, played.game.world.ghosts[i].dir);
        EXPECT_EQ(next.game.world.ghosts[i].frightSince, played.game.world.ghosts[i].frightSince);
    }
    // The random state has to come back as well, or later draws would differ from those of the
    // kept game.
    EXPECT_EQ(next.game.random.state, played.game.random.state);
    EXPECT_EQ(next.game.status.livesFrame, played.game.status.livesFrame);
    // Kept again at once, it is the same record but for the pause, and the replay's two calls
    // more: the table it was taken up with and the pause.
    played.game.flow.gameState = STATE_PAUSED;
    // Cuts the text before the recording, because the two replays differ by two calls, and encodes
    // both games with the same clock so that no difference in time shows.
    const auto state = [&](const Game& game) {
        const std::string record = EncodeResumeRecord(game, clock);
        return record.substr(0, record.find("recording "));
    };
    EXPECT_EQ(state(next.game), state(played.game));
    ASSERT_EQ(next.game.recording.replay.calls.size(),
              played.game.recording.replay.calls.size() + 2);
    EXPECT_EQ(next.game.recording.replay.calls.back().kind, CALL_PAUSE);
}

TEST(Resume, AResumedGamesScoreGoesIntoTheTableAsItNowStandsAndItsReplayVerifies) {
    GameInPlay played;
    const std::string record = EncodeResumeRecord(played.game, played.platform.clock);

    test::TestGame next;
    for (HighScoreEntry& row : next.game.highScores.table) {
        row = {};
    }
    StoreName(next.game.highScores.table[0].name, "Zed");
    next.game.highScores.table[0].score = 99999;
    next.platform.pendingName = "Ada";
    uint32_t clock = 0;
    std::string error;
    ASSERT_TRUE(ResumeFromRecord(record, next.game, next.platform, clock, error)) << error;
    // Times inside the game, such as frightSince, count on the kept clock, so the platform has to
    // run on from there before a tick is played.
    next.platform.clock = clock;
    RunMenuCommand(next.game, next.platform, CMD_PAUSE_GAME);
    PlayToTheEnd(next);
    ASSERT_TRUE(next.game.recording.finished);
    // Zed stands in the new game's table, not in the kept one, and his 99999 keeps Ada beneath him
    // in row 1.
    EXPECT_EQ(NameOf(next.game.highScores.table[0].name), "Zed");
    EXPECT_EQ(NameOf(next.game.highScores.table[1].name), "Ada");
    EXPECT_EQ(next.game.highScores.table[1].score, next.game.world.player.score);

    HeadlessPlatform machine;
    // The replay spans both sittings. Taking the game up again records the table it then found, so
    // the new platform can reach the same end without being given Zed's row.
    const ReplayCheck check = CheckReplay(next.game.recording.replay, machine);
    EXPECT_TRUE(check.matches) << check.problem;
    EXPECT_EQ(check.reached.name, "Ada");
}

TEST(Resume, AGameThatEndedLeavesNothingToKeep) {
    test::TestGame test;
    EXPECT_FALSE(HasGameToResume(test.game));
    RunMenuCommand(test.game, test.platform, CMD_NEW_GAME);
    EXPECT_TRUE(HasGameToResume(test.game));
    PlayToTheEnd(test);
    EXPECT_FALSE(HasGameToResume(test.game));
}

std::string WithNewCheck(std::string record) {
    // Cuts at the last check line. Text without one, such as the case that is not a record, stays
    // whole, because a count of npos takes everything.
    record = record.substr(0, record.rfind("check "));
    const uint32_t check =
        ReplayChecksum({reinterpret_cast<const uint8_t*>(record.data()), record.size()});
    // Room for eight hex digits and the closing NUL: 0x1a2b is written as 00001a2b.
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", check);
    return record + "check " + digits + "\n";
}

std::string Replaced(std::string record, const std::string& from, const std::string& to) {
    // The first occurrence is replaced, and the new text may be of another length. The checksum is
    // made anew, so the refusal is for the change itself.
    const size_t at = record.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return WithNewCheck(record.replace(at, from.size(), to));
}

TEST(Resume, ABadRecordIsRefusedAndTheGameStaysAsItWas) {
    GameInPlay played;
    const std::string good = EncodeResumeRecord(played.game, played.platform.clock);
    std::string damaged = good;
    // The field's name has 12 characters and a space follows, so 13 further on is the first digit.
    // Flipping its lowest bit gives another digit, 4 to 5 for example, so the line still reads
    // well and the checksum has to tell.
    damaged[good.find("player.score") + 13] ^= 1;
    const std::string lives = "player.lives " + std::to_string(played.game.world.player.lives);
    struct Case {
        const char* what;
        std::string record;
        const char* error;
    };
    // The two large numbers of lives fail differently: 5000000000 does not fit in 32 bits and is
    // out of range, while 70000 fits but is more than the rules allow.
    const Case cases[] = {
        {"empty", "", "cut short"},
        {"cut short", good.substr(0, good.size() / 2), "cut short"},
        {"damaged", damaged, "damaged"},
        {"another version", Replaced(good, "glomper-resume 1", "glomper-resume 2"), "version 2"},
        {"not a record", WithNewCheck("something else\n"), "not a kept game"},
        {"a field missing", Replaced(good, lives + "\n", ""), "lacks player.lives"},
        {"a field twice", Replaced(good, lives + "\n", lives + "\n" + lives + "\n"), "twice"},
        {"an unknown field", Replaced(good, lives + "\n", lives + "\nplayer.wings 2\n"),
         "does not know (player.wings)"},
        {"a value out of range", Replaced(good, lives, "player.lives 5000000000"),
         "player.lives is out of range"},
        {"lives past what the rules take", Replaced(good, lives, "player.lives 70000"),
         "where no game can"},
        {"a state no game is in", Replaced(good, "gameState 1", "gameState 0"),
         "where no game can"},
        {"a beat that is not", Replaced(good, "beat 0", "beat 9"), "where no game can"},
        {"a maze row damaged", Replaced(good, "grid.3 ", "grid.3 z"), "maze row 3"},
        {"a replay damaged", Replaced(good, "recording 474c5250", "recording 474c5251"), "replay"},
    };
    for (const Case& c : cases) {
        // Each record is offered to a fresh game whose encoding, event count and clock of 7 are
        // noted first. A refusal must leave them alone even where the fault comes late, as in the
        // recording, so nothing may be left half taken over.
        test::TestGame next;
        const std::string before = EncodeResumeRecord(next.game, 0);
        const size_t events = next.platform.events.size();
        uint32_t clock = 7;
        std::string error;
        EXPECT_FALSE(ResumeFromRecord(c.record, next.game, next.platform, clock, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(EncodeResumeRecord(next.game, 0), before) << c.what;
        EXPECT_EQ(clock, 7u) << c.what;
        EXPECT_EQ(next.platform.events.size(), events) << c.what;
    }
}

} // namespace
} // namespace glomper
