/*
 * Checks the calls through which a front end drives the game: menu commands, activation changes,
 * resizes, paints and a changed score table. Each test builds its own TestGame, which pairs a game
 * with a headless platform, makes the call directly, and reads the result from the game's state or
 * from the platform's event log. That log also holds what earlier steps caused, so a test that
 * counts events clears it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/entry_points.h"
#include "core/scores/high_score_table.h"
#include "resource.h"
#include "tests/core/test_game.h"

namespace glomper {
namespace {

// Keeps the order and any repeats, so comparing the whole list also catches a dialog opened twice
// or out of turn.
std::vector<std::string> Dialogs(const HeadlessPlatform& platform) {
    std::vector<std::string> names;
    for (const PlatformEvent& e : platform.events) {
        if (e.kind == EVENT_DIALOG) {
            names.push_back(e.name);
        }
    }
    return names;
}

TEST(EntryPoints, MenuCommandsByTheirIds) {
    test::TestGame t;
    const auto run = [&](int32_t command) { return RunMenuCommand(t.game, t.platform, command); };
    // With no game running the pause command is accepted but changes nothing.
    EXPECT_EQ(run(CMD_PAUSE_GAME), COMMAND_CONTINUE);
    EXPECT_EQ(t.game.flow.gameState, STATE_TITLE);
    EXPECT_EQ(run(CMD_NEW_GAME), COMMAND_CONTINUE);
    EXPECT_EQ(t.game.flow.gameState, STATE_PLAYING);
    run(CMD_PAUSE_GAME);
    EXPECT_EQ(t.game.flow.gameState, STATE_PAUSED);
    run(CMD_PAUSE_GAME);
    EXPECT_EQ(t.game.flow.gameState, STATE_PLAYING);

    t.platform.events.clear();
    EXPECT_EQ(run(CMD_VERSION), COMMAND_CONTINUE);
    EXPECT_EQ(run(CMD_ABOUT), COMMAND_CONTINUE);
    // Relies on no command having the value one above CMD_NEW_GAME.
    EXPECT_EQ(run(CMD_NEW_GAME + 1), COMMAND_CONTINUE) << "an unknown id is ignored";
    EXPECT_EQ(Dialogs(t.platform), (std::vector<std::string>{"version", "IDD_ABOUT"}));
    EXPECT_EQ(t.game.flow.gameState, STATE_PLAYING);
    EXPECT_EQ(run(CMD_EXIT), COMMAND_EXIT);
    EXPECT_EQ(t.game.flow.gameState, STATE_PLAYING) << "the front end closes the window";
}

TEST(EntryPoints, OnlyLosingTheActivationPauses) {
    test::TestGame t;
    t.StartPlaying();
    ActivationChanged(t.game, 1);
    EXPECT_EQ(t.game.flow.gameState, STATE_PLAYING);
    ActivationChanged(t.game, 0);
    EXPECT_EQ(t.game.flow.gameState, STATE_PAUSED);
}

TEST(EntryPoints, AGameIsInProgressWhilePlayingOrPausedOnly) {
    for (const auto& [state, inProgress] :
         {std::pair{STATE_TITLE, false}, std::pair{STATE_PLAYING, true},
          std::pair{STATE_PAUSED, true}, std::pair{STATE_SCORES, false},
          std::pair{STATE_GAME_OVER, false}}) {
        test::TestGame t;
        t.game.flow.gameState = state;
        EXPECT_EQ(GameInProgress(t.game), inProgress) << "state " << state;
    }
}

TEST(EntryPoints, TheNextGamesStarsFillTheNewClientSize) {
    test::TestGame t;
    // The resize must come before the start, as it is the next game's stars that are checked
    // against the new size.
    ClientResized(t.game, 120, 60);
    t.StartPlaying();
    bool wide = false;
    bool tall = false;
    for (const Star& s : t.game.stars) {
        EXPECT_TRUE(s.x >= 0 && s.x < 120 && s.y >= 0 && s.y < 60) << s.x << "," << s.y;
        // Half of 120 is 60 and half of 60 is 30. Bounds alone would also pass with every star
        // crowded into the old, smaller area or one corner.
        wide = wide || s.x >= 60;
        tall = tall || s.y >= 30;
    }
    EXPECT_TRUE(wide && tall) << "the stars spread over the whole area";
}

TEST(EntryPoints, PaintPresentsTheBackBufferAsItStands) {
    test::TestGame t;
    t.StartPlaying();
    const FrameBuffer before = t.platform.BackBuffer();
    t.platform.events.clear();
    // Without recording, the empty tile list below would prove nothing.
    t.platform.recordTiles = true;
    PaintClient(t.game, t.platform);
    // An assertion that stops the test, since the next lines index the first event.
    ASSERT_EQ(t.platform.events.size(), 1u);
    EXPECT_EQ(t.platform.events[0].kind, EVENT_PRESENT);
    EXPECT_EQ(t.platform.events[0].name, "copy");
    EXPECT_TRUE(t.platform.tileCopies.empty());
    EXPECT_EQ(t.platform.BackBuffer().pixels, before.pixels);
}

// Another copy of the game (or the player) put a table where this one keeps it: the game reads
// it at once, and shows its best score.
TEST(EntryPoints, AStoredTableChangedIsReadAgain) {
    test::TestGame t;
    std::string bytes;
    for (uint32_t i = 0; i < HIGH_SCORE_ROWS; ++i) {
        std::string field = "Newer";
        field.resize(NAME_FIELD_SIZE, '\0');
        // Scores fall by 10 a row, 50000, 49990 and so on, so the table is already in descending
        // order.
        const uint32_t score = 50000 - 10 * i;
        bytes += field;
        // The score follows the zero-padded name as four bytes, lowest first: 50000 is 0xC350,
        // written 50 C3 00 00.
        for (int b = 0; b < 4; ++b) {
            bytes += static_cast<char>((score >> (8 * b)) & 0xFFu);
        }
    }
    test::WriteFile(HIGH_SCORE_FILE, bytes);
    StoredTableChanged(t.game, t.platform);
    EXPECT_EQ(NameOf(t.game.highScores.table[0].name), "Newer");
    EXPECT_EQ(t.game.highScores.table[0].score, 50000u);
    EXPECT_EQ(t.game.status.displayedHighScore, 50000u);
}

} // namespace
} // namespace glomper
