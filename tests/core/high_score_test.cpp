/*
 * Exercises the high-score table end to end against real files: loading, deciding whether a score
 * earns a place, accepting a name, saving, and merging with a table that another copy of the game
 * stored. A table on disk is ten 28-byte records, a 24-byte name followed by a little-endian
 * 32-bit score, 280 bytes in total. Most tests set the player's score first and then call
 * AcceptHighScoreName, which enters that score, sorts, saves and updates the displayed high score.
 * Expectations then compare the table in memory, the bytes on disk and often a second Game that
 * loads the file afresh. The order of steps matters in the merging tests, because a file written
 * after the TestGame is built counts as another copy's save.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "core/scores/high_score_file.h"
#include "core/scores/high_score_step.h"
#include "core/scores/high_score_table.h"
#include "headless/waits.h"
#include "tests/core/test_game.h"

namespace glomper {
namespace {

namespace fs = std::filesystem;

// A file image of ten records with the given scores and names "A".."J" (or as given).
std::string FileWith(const std::vector<std::pair<std::string, uint32_t>>& rows) {
    std::string bytes;
    for (const auto& [name, score] : rows) {
        std::string field = name;
        // The resize pads a short name with NULs and would cut a longer one without leaving a
        // terminator, so callers keep names under the field size.
        field.resize(NAME_FIELD_SIZE, '\0');
        bytes += field;
        // Lowest byte first, whatever the host's byte order: 70000 is 0x11170 and becomes 70 11 01
        // 00.
        for (int b = 0; b < 4; ++b) {
            bytes += static_cast<char>((score >> (8 * b)) & 0xFFu);
        }
    }
    return bytes;
}

// Keeps the table's own order, so a comparison against the result also checks the sorting.
std::vector<uint32_t> Scores(const HighScoreTable& table) {
    std::vector<uint32_t> scores;
    for (const HighScoreEntry& e : table) {
        scores.push_back(e.score);
    }
    return scores;
}

TEST(HighScores, NoFileGivesTheBuiltInsAndWritesNothing) {
    test::TestGame t;
    EXPECT_EQ(t.game.status.displayedHighScore, 5000u);
    EXPECT_EQ(NameOf(t.game.highScores.table[0].name), "Ivo Brannet");
    EXPECT_EQ(NameOf(t.game.highScores.table[9].name), "Ulo");
    EXPECT_EQ(Scores(t.game.highScores.table),
              (std::vector<uint32_t>{5000, 4510, 4050, 3940, 3730, 3030, 2080, 1090, 900, 400}));
    EXPECT_FALSE(fs::exists(HIGH_SCORE_FILE));
}

// One file image with the ten scores and the first name expected after loading it.
struct LoadCase {
    const char* name;
    std::string bytes;
    std::vector<uint32_t> scores;
    std::string firstName;
};

TEST(HighScores, LoadsFilesOfEveryLength) {
    const std::string full = FileWith({{"Ann", 900},
                                       {"Bo", 70000},
                                       {"Cy", 700},
                                       {"Di", 600},
                                       {"Ed", 500},
                                       {"Fay", 400},
                                       {"Gus", 300},
                                       {"Hal", 200},
                                       {"Ida", 100},
                                       {"Jo", 50}});
    // Twenty-four letters fill the name field to its last byte. The score bytes 10 27 00 00 are
    // 0x2710, or 10000; the explicit length 4 keeps the two NULs, which a plain literal would
    // drop.
    const std::string noNul = std::string(24, 'x') + std::string("\x10\x27\0\0", 4);
    // The cut points follow the 28-byte record. Dropping 56 bytes replaces the first two records.
    // Keeping 28 + 26 bytes leaves Ann whole, and Bo's name with only the two low bytes of his
    // score, so 70000 loads as 4464 and the later entries are zero. The over-long image has an
    // eleventh record that must be ignored. An unterminated name reads back as 23 characters, the
    // last byte being given up for the NUL.
    const LoadCase cases[] = {
        {"empty file", "", std::vector<uint32_t>(10, 0), ""},
        {"exact file, not sorted on load",
         FileWith({{"Lo", 5}, {"Hi", 70000}}) + full.substr(56),
         {5, 70000, 700, 600, 500, 400, 300, 200, 100, 50},
         "Lo"},
        {"short file filling byte by byte",
         full.substr(0, 28 + 26),
         {900, 70000 & 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0},
         "Ann"},
        {"over-long file reads 280 bytes",
         full + FileWith({{"Zed", 99999}}),
         {900, 70000, 700, 600, 500, 400, 300, 200, 100, 50},
         "Ann"},
        {"name without a NUL",
         noNul + full.substr(28),
         {10000, 70000, 700, 600, 500, 400, 300, 200, 100, 50},
         std::string(23, 'x')},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that no file of the case before is loaded.
        test::ScopedFolder folder;
        test::WriteFile(HIGH_SCORE_FILE, c.bytes);
        Game game;
        HeadlessPlatform platform;
        LoadHighScores(game, platform);
        EXPECT_EQ(Scores(game.highScores.table), c.scores);
        EXPECT_EQ(NameOf(game.highScores.table[0].name), c.firstName);
        // The displayed score is entry 0's, not the largest: the unsorted case shows 5 although
        // entry 1 holds 70000.
        EXPECT_EQ(game.status.displayedHighScore, c.scores[0]);
    }
}

TEST(HighScores, EmptyFileLetsEveryScoreQualify) {
    test::ScopedFolder folder;
    test::WriteFile(HIGH_SCORE_FILE, "");
    Game game;
    HeadlessPlatform platform;
    LoadHighScores(game, platform);
    // The empty file loads as ten zeros, and a score equal to entry 9 qualifies, so even 0 gets
    // in.
    EXPECT_TRUE(QualifiesForTable(game.highScores.table, 0));
}

TEST(HighScores, QualifyingComparesEntryNineWhateverItHolds) {
    HighScoreTable table = BuiltInHighScores();
    EXPECT_FALSE(QualifiesForTable(table, 399));
    EXPECT_TRUE(QualifiesForTable(table, 400));
    // The table is now out of order, with its largest score last. 3999999999 beats the other nine
    // entries and is still refused, because entry 9 alone decides.
    table[9].score = 4000000000u;
    EXPECT_FALSE(QualifiesForTable(table, 3999999999u));
}

// The new entry takes the place of J, the last one, and is then sorted up between A and B. C and D
// both have 80 and C starts first, yet D must end ahead of it: replacing the sort by a stable one
// would give ANBCDEFGHI and change the order players see.
TEST(HighScores, TiesKeepTheSortsOrder) {
    test::TestGame t;
    const std::pair<const char*, uint32_t> rows[10] = {{"A", 100}, {"B", 90}, {"C", 80}, {"D", 80},
                                                       {"E", 70},  {"F", 60}, {"G", 50}, {"H", 40},
                                                       {"I", 30},  {"J", 20}};
    for (int i = 0; i < 10; ++i) {
        StoreName(t.game.highScores.table[i].name, rows[i].first);
        t.game.highScores.table[i].score = rows[i].second;
    }
    t.game.world.player.score = 95;
    AcceptHighScoreName(t.game, t.platform, "N");
    std::string order;
    for (const HighScoreEntry& e : t.game.highScores.table) {
        order += NameOf(e.name);
    }
    EXPECT_EQ(order, "ANBDCEFGHI");
}

TEST(HighScores, EqualScoreQualifiesAndStaysBelowItsEquals) {
    test::TestGame t;
    // Entry 8 now ties with entry 9, which already holds 400. The newcomer replaces entry 9 and
    // must not pass the equal score above it.
    t.game.highScores.table[8].score = 400;
    t.game.world.player.score = 400;
    ASSERT_TRUE(QualifiesForTable(t.game.highScores.table, 400));
    AcceptHighScoreName(t.game, t.platform, "Newcomer");
    EXPECT_EQ(NameOf(t.game.highScores.table[8].name), "Fenn");
    EXPECT_EQ(NameOf(t.game.highScores.table[9].name), "Newcomer");
}

// Two limits apply to one typed name of 90 characters: the name kept for the next dialog holds 78,
// while the table's field holds 23 and a terminator.
TEST(HighScores, AcceptKeepsTheLongNameButStoresTwentyThreeCharacters) {
    test::TestGame t;
    t.game.world.player.score = 7777;
    const std::string typed(90, 'q');
    AcceptHighScoreName(t.game, t.platform, typed);
    EXPECT_EQ(std::string(t.game.highScores.entryName.data()), std::string(78, 'q'));
    EXPECT_EQ(NameOf(t.game.highScores.table[0].name), std::string(23, 'q'));
    EXPECT_EQ(t.game.highScores.table[0].score, 7777u);
    EXPECT_EQ(t.game.status.displayedHighScore, 7777u);

    const std::string saved = test::ReadFile(HIGH_SCORE_FILE);
    ASSERT_EQ(saved.size(), 280u);
    EXPECT_EQ(saved.substr(0, 24), std::string(23, 'q') + '\0');
    // 7777 is 0x1E61, so the low byte 61 comes first.
    EXPECT_EQ(saved.substr(24, 4), std::string("\x61\x1e\0\0", 4)) << "little-endian 7777";

    // The shorter name has to end with its own terminator, or the q's of the previous one would
    // show after it.
    AcceptHighScoreName(t.game, t.platform, "Bo");
    EXPECT_EQ(std::string(t.game.highScores.entryName.data()), "Bo") << "nothing of the longer";
}

TEST(HighScores, EachDialogOffersTheNameEnteredLastInFull) {
    test::TestGame t;
    // Thirty characters lie between the 23 the table stores and the 78 the dialog's name can hold.
    // If the second dialog offered the table's cut copy, the last expectation would find 23
    // letters instead of 30.
    const std::string name(30, 'n');
    t.platform.pendingName = name;
    // From the pause after the game-over jingle: a qualifying score asks for the name.
    const auto endGame = [&t](uint32_t score) {
        t.game.world.player.score = score;
        // Jumping straight to this beat avoids playing a whole game; settling its wait then runs
        // the flow on into the dialog.
        t.game.flow.beat = BEAT_GAME_OVER_PAUSE;
        SettleWaits(t.game, t.platform, CurrentWait(t.game));
    };
    endGame(6000);
    endGame(5500); // OK at once: the name shown is taken
    EXPECT_EQ(t.EventCount(EVENT_DIALOG, "IDD_HIGHSCORE"), 2);
    // Both scores beat the built-in best of 5000, so the two entries land in rows 0 and 1.
    for (const int row : {0, 1}) {
        EXPECT_EQ(NameOf(t.game.highScores.table[row].name), std::string(23, 'n')) << row;
    }
    EXPECT_EQ(t.game.highScores.table[1].score, 5500u);
    EXPECT_EQ(std::string(t.game.highScores.entryName.data()), name);
}

// StoreName writes the characters and one NUL and leaves the rest of the field alone. "Al" and its
// NUL cover bytes 0 to 2 of "Longername", so "gername" survives from byte 3. These bytes also go
// into the saved file.
TEST(HighScores, StoringAShorterNameKeepsTheBytesAfterItsTerminator) {
    NameField field{};
    StoreName(field, "Longername");
    StoreName(field, "Al");
    EXPECT_EQ(NameOf(field), "Al");
    EXPECT_EQ(std::string(field.data() + 3, 7), "gername");
}

TEST(HighScores, EverySaveWritesExactly280BytesAndShowsEntryZero) {
    test::TestGame t;
    // Accepting is called without asking QualifiesForTable first. 10 is under the built-in lowest
    // score of 400, and the save must still produce a full-sized file.
    for (const uint32_t score : {10u, 6000u, 0u}) {
        t.game.world.player.score = score;
        AcceptHighScoreName(t.game, t.platform, "");
        EXPECT_EQ(fs::file_size(HIGH_SCORE_FILE), 280u);
        EXPECT_EQ(t.game.status.displayedHighScore, t.game.highScores.table[0].score);
    }
    // The save goes through this temporary name, and nothing may be left under it once it
    // succeeds.
    EXPECT_FALSE(fs::exists("HIGHSCORE.DAT.new"));
    // What was saved loads back as it stands in memory.
    Game reloaded;
    LoadHighScores(reloaded, t.platform);
    // Comparing encoded tables covers every stored byte, including those behind a name's
    // terminator, which NameOf would not show.
    EXPECT_EQ(EncodeHighScores(reloaded.highScores.table),
              EncodeHighScores(t.game.highScores.table));
}

// A save that cannot complete leaves the previous file byte for byte.
struct FailedSaveFixture : testing::Test {
    test::TestGame t;
    std::string before;

    // Makes one good save first, so that there is an old file to lose, and remembers its bytes.
    void SetUp() override {
        t.game.world.player.score = 4321;
        AcceptHighScoreName(t.game, t.platform, "First");
        before = test::ReadFile(HIGH_SCORE_FILE);
        ASSERT_EQ(before.size(), 280u);
        // Higher than the built-in 5000, so the displayed score becomes 9999 only if the second
        // entry reached the table in memory despite the failed save.
        t.game.world.player.score = 9999;
    }
    void ExpectOldFileKept() {
        EXPECT_EQ(test::ReadFile(t.folder.Path() / HIGH_SCORE_FILE), before);
        EXPECT_EQ(t.game.status.displayedHighScore, 9999u) << "the table in memory is sorted";
    }
};

#ifndef _WIN32
TEST_F(FailedSaveFixture, ReadOnlyFolder) {
    // The save runs in a child process; the superuser, who writes anywhere, first becomes
    // an ordinary user there.
    // The old file itself stays writable: only the folder refuses new files.
    fs::permissions(HIGH_SCORE_FILE, fs::perms::all & ~fs::perms::owner_exec &
                                         ~fs::perms::group_exec & ~fs::perms::others_exec);
    // Read and execute stay on so that the old file can still be found and read; without write
    // permission no new file can be created beside it.
    fs::permissions(t.folder.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                         fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
    // Giving up superuser rights cannot be undone with setuid, so it happens in a child and the
    // test process keeps its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Exit code 3 tells a failure to change user apart from code 4, a wrong table in memory.
        if (geteuid() == 0 && setuid(65534) != 0) {
            _exit(3);
        }
        AcceptHighScoreName(t.game, t.platform, "Second");
        // The child's game is a copy, so its displayed score has to be checked here and reported
        // through the exit code; the parent's game stays as it was. _exit skips destructors and
        // exit handlers, which would otherwise run the parent's cleanup a second time.
        _exit(t.game.status.displayedHighScore == 9999u ? 0 : 4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Restored before the assertions, since a failing ASSERT returns at once and the folder could
    // then not be emptied.
    fs::permissions(t.folder.Path(), fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(test::ReadFile(t.folder.Path() / HIGH_SCORE_FILE), before);
}

// Going over the limit raises SIGXFSZ, which by default ends the process. With the signal ignored,
// the write reports an error instead and the save can handle it.
TEST_F(FailedSaveFixture, WriteFailingPartWay) {
    // The file-size limit cuts the write short after 100 bytes, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    // Only the soft limit is lowered. The hard limit stays, so an ordinary user may raise the soft
    // one again afterwards.
    limited.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &limited);
    AcceptHighScoreName(t.game, t.platform, "Second");
    // The limit holds for the whole process, so it is lifted before anything else might write to a
    // file, such as a redirected test log.
    setrlimit(RLIMIT_FSIZE, &old);
    ExpectOldFileKept();
    // Whichever temporary name the save wrote under, the part it wrote is gone.
    for (const fs::directory_entry& entry : fs::directory_iterator(t.folder.Path())) {
        EXPECT_NE(entry.path().extension(), ".new") << entry.path() << " left beside the table";
    }
}
#endif

// What a save cut off before its replace leaves beside the table: a whole new table stands in
// for a missing one; anything less is not a table, and every leftover goes.
TEST(HighScores, AStartTakesAWholeLeftoverOnlyWhenTheTableIsMissing) {
    // One 28-byte record and 252 zero bytes make exactly 280, the only size accepted as a whole
    // table.
    const std::string whole =
        FileWith({{"New", 700}}) + std::string(HIGH_SCORE_FILE_SIZE - 28, '\0');
    struct Case {
        const char* name;
        std::string leftover;
        bool table;
        // "Ivo Brannet" heads the built-in table, so expecting it means that nothing was loaded.
        const char* wantFirst;
    };
    const Case cases[] = {
        {"whole leftover, no table", whole, false, "New"},
        {"whole leftover beside the table", whole, true, "Old"},
        {"empty leftover, no table", "", false, "Ivo Brannet"},
        {"cut-off leftover, no table", whole.substr(0, 100), false, "Ivo Brannet"},
        {"over-long leftover, no table", whole + "x", false, "Ivo Brannet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedFolder folder;
        test::WriteFile("HIGHSCORE.DAT.new", c.leftover);
        if (c.table) {
            // A single record, 28 bytes, is enough here: a short table still counts as present and
            // wins over a whole leftover.
            test::WriteFile(HIGH_SCORE_FILE, FileWith({{"Old", 600}}));
        }
        Game game;
        HeadlessPlatform platform;
        LoadHighScores(game, platform);
        EXPECT_EQ(NameOf(game.highScores.table[0].name), c.wantFirst);
        // Loading from the leftover does not rename it, so in that one case it remains on disk
        // until the next save.
        const bool taken = !c.table && c.leftover.size() == HIGH_SCORE_FILE_SIZE;
        EXPECT_EQ(fs::exists("HIGHSCORE.DAT.new"), taken) << "only the stand-in stays";
        SaveHighScores(game, platform);
        Game reloaded;
        LoadHighScores(reloaded, platform);
        EXPECT_EQ(NameOf(reloaded.highScores.table[0].name), c.wantFirst);
        EXPECT_FALSE(fs::exists("HIGHSCORE.DAT.new"));
        EXPECT_TRUE(platform.problems.empty());
    }
}

// Another copy of the game saved since this one read the table: a save puts its entry into the
// table as it is stored now, by the same rule as ever, and loses nothing of the other copy's.
TEST(HighScores, ASaveMergesIntoTheTableAnotherCopySaved) {
    std::vector<std::pair<std::string, uint32_t>> others;
    for (uint32_t i = 0; i < 10; ++i) {
        // Scores run from 9000 down to 8100, all above the built-in best of 5000.
        others.emplace_back("Other " + std::to_string(i), 9000 - 100 * i);
    }
    // The same scores stored worst first, as another program may leave them: the save still
    // keeps them sorted, with no entry of this run to sort them in.
    const std::vector<std::pair<std::string, uint32_t>> unsorted(others.rbegin(), others.rend());
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, uint32_t>> stored;
        uint32_t score;
        std::vector<uint32_t> want;
    };
    // 8500 replaces the stored lowest, 8100, and sorts in beside the equal 8500. 5000 tops the
    // built-in table in memory but is below 8100, so the stored ten stay as they are. In the
    // unsorted case the last stored entry is 9000, and the result must still come out in order.
    const Case cases[] = {
        {"still earns a place",
         others,
         8500,
         {9000, 8900, 8800, 8700, 8600, 8500, 8500, 8400, 8300, 8200}},
        {"pushed out meanwhile",
         others,
         5000,
         {9000, 8900, 8800, 8700, 8600, 8500, 8400, 8300, 8200, 8100}},
        {"pushed out by a table stored unsorted",
         unsorted,
         5000,
         {9000, 8900, 8800, 8700, 8600, 8500, 8400, 8300, 8200, 8100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built before the file is written, so this game holds the built-in table and learns of
        // the other one only when it saves.
        test::TestGame t;
        test::WriteFile(HIGH_SCORE_FILE, FileWith(c.stored));
        t.game.world.player.score = c.score;
        AcceptHighScoreName(t.game, t.platform, "Mine");
        EXPECT_EQ(Scores(t.game.highScores.table), c.want);
        EXPECT_EQ(t.game.status.displayedHighScore, 9000u);
        Game reloaded;
        LoadHighScores(reloaded, t.platform);
        // After the save, memory holds the merged table too, not the one this game had on its own.
        EXPECT_EQ(EncodeHighScores(reloaded.highScores.table),
                  EncodeHighScores(t.game.highScores.table));
        EXPECT_TRUE(t.platform.problems.empty());
    }
}

// Before the table is shown or a name asked for, a table another copy saved is taken up; one
// this run read or kept itself changes nothing, so that an unsaved entry stays as shown.
TEST(HighScores, AnotherCopysTableIsTakenUpBeforeTheDialog) {
    test::TestGame t;
    std::vector<std::pair<std::string, uint32_t>> others(10, {"Other", 9000});
    test::WriteFile(HIGH_SCORE_FILE, FileWith(others));
    // Enough for the built-in table, whose lowest is 400, but not for ten entries of 9000. A
    // dialog here would mean the stored table was read too late.
    t.game.world.player.score = 500;
    t.game.flow.beat = BEAT_GAME_OVER_PAUSE;
    SettleWaits(t.game, t.platform, CurrentWait(t.game));
    EXPECT_EQ(t.EventCount(EVENT_DIALOG, "IDD_HIGHSCORE"), 0) << "500 no longer earns a place";
    EXPECT_EQ(t.game.status.displayedHighScore, 9000u);

    // A mark that the file does not contain: if the unchanged file were taken up again, 9000 would
    // return.
    t.game.highScores.table[0].score = 1;
    TakeUpHighScores(t.game, t.platform);
    EXPECT_EQ(t.game.highScores.table[0].score, 1u) << "the same stored table again";
}

// An entry no save could keep stays in the table shown when another copy's table is taken up,
// and goes into the next save.
TEST(HighScores, AnUnsavedEntryOutlivesAnotherCopysTable) {
    test::TestGame t;
    // A directory under the table's name makes the save fail, while the entry stays in memory.
    fs::create_directory(HIGH_SCORE_FILE);
    t.game.world.player.score = 7000;
    AcceptHighScoreName(t.game, t.platform, "Unsaved");
    ASSERT_FALSE(t.platform.problems.empty());
    // The directory is empty, so a plain remove is enough to make room for the other copy's file.
    fs::remove(HIGH_SCORE_FILE);
    test::WriteFile(HIGH_SCORE_FILE,
                    FileWith(std::vector<std::pair<std::string, uint32_t>>(10, {"Other", 6000})));
    TakeUpHighScores(t.game, t.platform);
    EXPECT_EQ(NameOf(t.game.highScores.table[0].name), "Unsaved");
    EXPECT_EQ(NameOf(t.game.highScores.table[1].name), "Other");
    // 6500 belongs between the unsaved 7000 and the stored 6000s. The reload finding both names
    // shows that this save carried the earlier entry along.
    t.game.world.player.score = 6500;
    AcceptHighScoreName(t.game, t.platform, "Next");
    Game reloaded;
    LoadHighScores(reloaded, t.platform);
    EXPECT_EQ(NameOf(reloaded.highScores.table[0].name), "Unsaved");
    EXPECT_EQ(NameOf(reloaded.highScores.table[1].name), "Next");
}

TEST(FailedSave, DirectoryNamedLikeTheFile) {
    test::TestGame t;
    fs::create_directory(HIGH_SCORE_FILE);
    // With a file inside, the test can tell an untouched directory from one that was removed and
    // made again.
    test::WriteFile(fs::path(HIGH_SCORE_FILE) / "keep", "x");
    t.game.world.player.score = 500;
    AcceptHighScoreName(t.game, t.platform, "Someone");
    EXPECT_TRUE(fs::is_directory(HIGH_SCORE_FILE));
    EXPECT_EQ(test::ReadFile(fs::path(HIGH_SCORE_FILE) / "keep"), "x");
    EXPECT_FALSE(fs::exists("HIGHSCORE.DAT.new"));
    // 500 earns a place but not the first one, so the built-in best stays on display.
    EXPECT_EQ(t.game.status.displayedHighScore, 5000u);
}

} // namespace
} // namespace glomper
