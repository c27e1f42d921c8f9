// Recording a game, writing and reading its replay, and playing it again.
#include <gtest/gtest.h>

#include <functional>

#include "core/entry_points.h"
#include "core/replay/replay_format.h"
#include "core/replay/replay_player.h"
#include "core/replay/row_replays.h"
#include "core/scores/high_score_file.h"
#include "core/scores/high_score_table.h"
#include "core/virtual_keys.h"
#include "headless/waits.h"
#include "resource.h"
#include "tests/core/test_game.h"

namespace glomper {
namespace {

// A whole game, steered round the maze until the ghosts have taken every life; the table is
// emptied first so that the score earns a row and the name is asked.
struct RecordedGame : test::TestGame {
    // The keys change every seven ticks: right at 0, up at 7, left at 14, down at 21, then right
    // again at 28. The clock moves one period before each tick. The bound of 20000 ends the loop
    // even if the player is never caught, so a test has to check for itself that the game is over.
    RecordedGame() {
        for (HighScoreEntry& row : game.highScores.table) {
            row = {};
        }
        platform.pendingName = "Ada";
        RunMenuCommand(game, platform, CMD_NEW_GAME);
        const int32_t keys[] = {VKEY_RIGHT, VKEY_UP, VKEY_LEFT, VKEY_DOWN};
        for (int32_t i = 0; i < 20000 && GameInProgress(game); ++i) {
            if (i % 7 == 0) {
                KeyDown(game, keys[(i / 7) % 4]);
            }
            // The pause command is a toggle: the game stands still for ticks 30 to 39, and the key
            // pressed at 35 reaches a paused game. The recording thus holds a pause, a key inside
            // it and a resumption.
            if (i == 30) {
                RunMenuCommand(game, platform, CMD_PAUSE_GAME);
            }
            if (i == 40) {
                RunMenuCommand(game, platform, CMD_PAUSE_GAME);
            }
            platform.clock += TICK_PERIOD_MS;
            TickSettled(game, platform);
        }
    }
    const Replay& Recorded() const { return game.recording.replay; }
};

TEST(Replay, AGameIsRecordedToItsEndAndItsReplayVerifies) {
    RecordedGame played;
    ASSERT_FALSE(GameInProgress(played.game));
    ASSERT_TRUE(played.game.recording.finished);
    const Replay& replay = played.Recorded();
    EXPECT_EQ(replay.outcome.score, played.game.world.player.score);
    EXPECT_GT(replay.outcome.score, 0u);
    EXPECT_EQ(replay.outcome.name, "Ada");
    EXPECT_GT(replay.outcome.ticks, 10u);

    std::string error;
    // The check below runs on what was read back from the bytes, not on the recording in memory,
    // so it covers encoding and decoding as well.
    const auto read = DecodeReplay(EncodeReplay(replay), error);
    ASSERT_TRUE(read) << error;
    // The new platform shares nothing with the one recorded on. Its pendingName is not set, so the
    // name Ada can come from nowhere but the replay.
    HeadlessPlatform machine;
    machine.InitGraphics(400, 420);
    const ReplayCheck check = CheckReplay(*read, machine);
    EXPECT_TRUE(check.matches) << check.problem;
    EXPECT_EQ(check.reached.score, replay.outcome.score);
    EXPECT_EQ(check.reached.name, "Ada");
}

// The player drives a second game from the decoded calls while that game records itself again.
// Comparing the two recordings as bytes covers each encoded field at once, and the world and the
// table are then compared with those of the first game directly.
TEST(Replay, PlayingAReplayRecordsTheSameReplayAndLeavesTheSameGame) {
    RecordedGame played;
    const std::vector<uint8_t> bytes = EncodeReplay(played.Recorded());
    std::string error;
    auto watched = std::make_unique<Game>();
    ReplayPlayer player;
    player.replay = *DecodeReplay(bytes, error);
    HeadlessPlatform machine;
    machine.InitGraphics(400, 420);
    StartReplay(*watched, player, machine);
    while (PlayNextCall(*watched, player, machine)) {
    }
    EXPECT_EQ(player.mismatch, "");
    EXPECT_EQ(EncodeReplay(watched->recording.replay), bytes);
    EXPECT_EQ(watched->world.grid, played.game.world.grid);
    EXPECT_EQ(watched->world.player.x, played.game.world.player.x);
    EXPECT_EQ(watched->world.ghosts[2].dir, played.game.world.ghosts[2].dir);
    EXPECT_EQ(EncodeHighScores(watched->highScores.table),
              EncodeHighScores(played.game.highScores.table));
}

TEST(Replay, APausedGameTakesOneEntryForAllItsTicks) {
    test::TestGame test;
    RunMenuCommand(test.game, test.platform, CMD_NEW_GAME);
    test.Tick(VKEY_LEFT);
    RunMenuCommand(test.game, test.platform, CMD_PAUSE_GAME);
    const auto pausedTicks = [&](int count) {
        for (int i = 0; i < count; ++i) {
            test.platform.clock += TICK_PERIOD_MS;
            GameTick(test.game, test.platform);
        }
    };
    pausedTicks(1000);
    const std::vector<uint8_t> paused = EncodeReplay(test.game.recording.replay);
    pausedTicks(20000);
    // Twenty thousand more paused ticks may lengthen the file by one byte at most, as the bound is
    // strict: 60 bytes may become 61 but not 62. The count of the run may need more room as it
    // grows, but the ticks get no entries of their own.
    EXPECT_LT(EncodeReplay(test.game.recording.replay).size(), paused.size() + 2);
}

TEST(Replay, AReplayThatDoesNotReachWhatItClaimsFails) {
    RecordedGame played;
    struct Case {
        const char* what;
        std::function<void(Replay&)> change;
        const char* problem;
    };
    const Case cases[] = {
        {"a higher score", [](Replay& r) { r.outcome.score += 10; }, "claims a score of"},
        {"another name", [](Replay& r) { r.outcome.name = "Bob"; }, "claims another end"},
        {"another key",
         [](Replay& r) {
             // Turning each recorded right into a left keeps the replay well formed. The game
             // merely takes another course, so what the replay claims about its end stops holding.
             for (ReplayCall& call : r.calls) {
                 if (call.kind == CALL_KEY && call.value == VKEY_RIGHT) {
                     call.value = VKEY_LEFT;
                 }
             }
         },
         "does not"},
        {"a call cut off the end", [](Replay& r) { r.calls.pop_back(); }, ""},
    };
    for (const Case& c : cases) {
        Replay replay = played.Recorded();
        c.change(replay);
        HeadlessPlatform machine;
        machine.InitGraphics(400, 420);
        const ReplayCheck check = CheckReplay(replay, machine);
        EXPECT_FALSE(check.matches) << c.what;
        EXPECT_NE(check.problem.find(c.problem), std::string::npos)
            << c.what << ": " << check.problem;
    }
}

// Drops the last four bytes, the checksum, and appends one computed over the rest, lowest byte
// first: 0x12345678 goes out as 78 56 34 12. A changed file could otherwise be refused for its
// checksum and not for the fault under test. The input needs at least four bytes, because the
// unsigned subtraction would wrap.
std::vector<uint8_t> WithNewCheck(std::vector<uint8_t> bytes) {
    bytes.resize(bytes.size() - 4);
    const uint32_t check = ReplayChecksum(bytes);
    for (int b = 0; b < 4; ++b) {
        bytes.push_back(static_cast<uint8_t>(check >> (8 * b)));
    }
    return bytes;
}

// A replay of a short game, with whatever `change` does to it, written out.
std::vector<uint8_t> Crafted(const std::function<void(Replay&)>& change) {
    Replay replay;
    replay.start.clientWidth = 400;
    replay.start.clientHeight = 420;
    replay.calls.push_back({CALL_KEY, VKEY_LEFT, 0, 0, 0, 0});
    replay.calls.push_back({CALL_TICK, 1, 0, 0, 2, 0});
    replay.clock = {100120, 100120};
    // Has to agree with the ticks among the calls: one is held above, so a claim of 2 is refused.
    replay.outcome.ticks = 1;
    change(replay);
    return EncodeReplay(replay);
}

// The calls' section of a crafted replay replaced by raw bytes.
std::vector<uint8_t> WithCalls(std::vector<uint8_t> calls) {
    std::vector<uint8_t> bytes = Crafted([](Replay& r) {
        r.calls.clear();
        r.clock.clear();
        r.outcome.ticks = 0;
    });
    // The checksum fills the last four bytes, so the raw calls go in just ahead of it. It no
    // longer fits them and is then made anew.
    bytes.insert(bytes.end() - 4, calls.begin(), calls.end());
    return WithNewCheck(bytes);
}

TEST(Replay, BadFilesAreRefusedWithWhatIsWrong) {
    const std::vector<uint8_t> good = Crafted([](Replay&) {});
    std::vector<uint8_t> otherVersion = good;
    // The magic takes bytes 0 to 3 and the version starts at byte 4. The case below gives this
    // copy a new checksum, so the version is what gets refused.
    otherVersion[4] = 2;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // Each error is matched by a part of its text. Limits are tried one past their end: 24
    // characters where 23 fit, 79 where 78 fit, a key code of 256, and maze 4 where the mazes run
    // from 0 to 3.
    const Case cases[] = {
        {"nothing", {}, "cut short"},
        {"another file", {'P', 'K', 3, 4, 0, 0, 0, 0, 0}, "not a replay"},
        {"the magic alone", {'G', 'L', 'R', 'P'}, "cut short"},
        {"huge", std::vector<uint8_t>(REPLAY_MAX_BYTES + 1, 'G'), "too large"},
        {"another version", WithNewCheck(otherVersion), "version 2; this program reads version 1"},
        {"a table name too long", Crafted([](Replay& r) { r.outcome.name = std::string(24, 'x'); }),
         "(23)"},
        {"a name entry too long",
         Crafted([](Replay& r) { r.start.entryName = std::string(79, 'x'); }), "(78)"},
        {"a typed name too long", Crafted([](Replay& r) {
             // The name is listed and the tick claims it through nameCount, so the two agree and
             // the length is the one fault.
             r.names = {std::string(200, 'x')};
             r.calls[1].nameCount = 1;
         }),
         "(78)"},
        {"a NUL in a name", Crafted([](Replay& r) { r.start.entryName = std::string("a\0b", 3); }),
         "NUL"},
        {"a key code out of range", Crafted([](Replay& r) { r.calls[0].value = 256; }),
         "a key code of 256"},
        {"a window too wide", Crafted([](Replay& r) { r.start.clientWidth = 70000; }),
         "a window width of 70000"},
        {"a maze that is not there", Crafted([](Replay& r) { r.outcome.levelIndex = 4; }),
         "a maze number of 4"},
        {"a clock that runs backwards", Crafted([](Replay& r) {
             r.clock = {100120, 100000};
         }),
         "clock runs backwards"},
        {"more ticks claimed than held", Crafted([](Replay& r) { r.outcome.ticks = 2; }),
         "claims 2 ticks and holds 1"},
        {"a reading before any call", WithCalls({120, 0x81}), "reads nothing"},
        {"a reading after idle ticks", WithCalls({0x8a, 5, 120}), "reads nothing"},
        {"an idle run of one tick", WithCalls({0x8a, 1}), "a run of 1 ticks"},
        {"idle ticks beyond any game", WithCalls({0x8a, 0xff, 0xff, 0xff, 0x0f}), "run of ticks"},
        {"an unknown entry", WithCalls({0x81, 0x9f}), "unknown entry"},
        {"a number of six bytes", WithCalls({0x83, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}),
         "number too large"},
        {"a text cut short", WithCalls({0x81, 0x89, 10, 'a'}), "cut short"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeReplay(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(Replay, EveryCutAndEveryDamagedByteIsRefused) {
    RecordedGame played;
    const std::vector<uint8_t> good = EncodeReplay(played.Recorded());
    std::string error;
    ASSERT_TRUE(DecodeReplay(good, error)) << error;
    // Length stops one short of the full size, since the whole file decodes, as asserted above.
    // Length 0 is the empty file.
    for (size_t length = 0; length < good.size(); ++length) {
        EXPECT_FALSE(DecodeReplay(std::span(good).first(length), error)) << length;
    }
    for (size_t at = 0; at < good.size(); at += 7) {
        std::vector<uint8_t> damaged = good;
        // A mask that is not zero always gives a different byte. The step of 7 samples bytes 0, 7,
        // 14 and so on.
        damaged[at] ^= 0x24;
        EXPECT_FALSE(DecodeReplay(damaged, error)) << at;
    }
}

TEST(RowReplays, EachRowTakesTheReplayThatClaimsItsNameAndScore) {
    RecordedGame played;
    Replay ada = played.Recorded();
    Replay bob = ada;
    bob.outcome.name = "Bob";
    // The names and the calls' counts are cleared together, as each count speaks of entries in the
    // list.
    Replay unnamed = ada;
    unnamed.names.clear();
    for (ReplayCall& call : unnamed.calls) {
        call.nameCount = 0;
    }
    unnamed.outcome.name.clear();
    HighScoreTable table{};
    StoreName(table[0].name, "Bob");
    table[0].score = ada.outcome.score;
    StoreName(table[3].name, "Ada");
    table[3].score = ada.outcome.score;
    StoreName(table[4].name, "Ada");
    table[4].score = ada.outcome.score;
    table[5] = table[3];
    table[5].score += 1;
    RowReplays kept;
    // The slots do not line up with the table: Bob's replay moves from slot 2 to row 0 and Ada's
    // from slot 7 to row 3, so matching goes by name and score, not by position. The unnamed
    // replay sits in slot 1 and still does not get the empty row 1, whose score of 0 differs from
    // its own.
    kept[1] = unnamed;
    kept[2] = bob;
    kept[7] = ada;
    const RowReplays rows = MatchRowReplays(table, EncodeRowReplays(kept));
    ASSERT_TRUE(rows[0]);
    EXPECT_EQ(rows[0]->outcome.name, "Bob");
    ASSERT_TRUE(rows[3]);
    EXPECT_EQ(rows[3]->outcome.name, "Ada");
    // One replay proves one row: the second row of the same name and score has none.
    EXPECT_FALSE(rows[4]);
    EXPECT_FALSE(rows[5]);
    EXPECT_FALSE(rows[1]);

    std::vector<uint8_t> damaged = EncodeRowReplays(kept);
    // One wrong bit costs the whole file: no row gets a replay, not even a row whose own replay is
    // untouched.
    damaged[2] ^= 1;
    for (const auto& row : MatchRowReplays(table, damaged)) {
        EXPECT_FALSE(row);
    }
}

TEST(RowReplays, TheGameThatEntersTheTableKeepsItsReplayBesideIt) {
    RecordedGame played;
    // The headless platform keeps none unless asked: this game kept nothing.
    EXPECT_FALSE(std::filesystem::exists(ROW_REPLAYS_FILE));

    test::TestGame again;
    again.platform.keepRowReplays = true;
    for (HighScoreEntry& row : again.game.highScores.table) {
        row = {};
    }
    again.platform.pendingName = "Cy";
    RunMenuCommand(again.game, again.platform, CMD_NEW_GAME);
    for (int32_t i = 0; i < 20000 && GameInProgress(again.game); ++i) {
        again.Tick(VKEY_RIGHT);
    }
    ASSERT_TRUE(again.game.recording.finished);
    const RowReplays rows =
        MatchRowReplays(again.game.highScores.table, again.platform.ReadRowReplays());
    const auto row =
        std::find_if(again.game.highScores.table.begin(), again.game.highScores.table.end(),
                     [](const HighScoreEntry& e) { return NameOf(e.name) == "Cy"; });
    ASSERT_NE(row, again.game.highScores.table.end());
    const size_t index = static_cast<size_t>(row - again.game.highScores.table.begin());
    ASSERT_TRUE(rows[index]);
    EXPECT_EQ(EncodeReplay(*rows[index]), EncodeReplay(again.game.recording.replay));
    // The table was emptied before the game, so exactly one row may hold a replay: the one with
    // the name given here.
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(i == index, rows[i].has_value()) << i;
    }
}

} // namespace
} // namespace glomper
