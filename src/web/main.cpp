// The game's way in for the page's script: one function for each entry point of the core, on
// the one game of the page. None of them waits: the tick and the two calls that end a wait
// return 1 when the game then waits, and web_wait_* say for what.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>

#include "core/entry_points.h"
#include "core/scores/high_score_file.h"
#include "core/scores/high_score_table.h"
#include "core/snapshot/resume_record.h"
#include "front/windows_1252.h"
#include "resource.h"
#include "web/page_game.h"
#include "web/screen_text.h"
#include "web/web_platform.h"

namespace {

struct Page {
    glomper::Game game;
    glomper::WebPlatform platform;
};

Page& ThePage() {
    static Page page;
    return page;
}

uint32_t& TakenClock() {
    static uint32_t clock = 0;
    return clock;
}

std::string& TakeUpProblem() {
    static std::string problem;
    return problem;
}

int32_t Waits(const glomper::Wait& wait) {
    return wait.kind == glomper::WAIT_NONE ? 0 : 1;
}

// Row `row` of the table in a file of the table's size.
glomper::HighScoreEntry FileRow(const uint8_t* file, int32_t row) {
    glomper::HighScoreImage image{};
    std::copy_n(file, image.size(), image.begin());
    return glomper::DecodeHighScores(image).at(static_cast<size_t>(row));
}

} // namespace

namespace glomper {

Game& PageGame() {
    return ThePage().game;
}

WebPlatform& PagePlatform() {
    return ThePage().platform;
}

} // namespace glomper

extern "C" {

// The facts the page's script needs from the game, so that each stays defined once.
EMSCRIPTEN_KEEPALIVE uint32_t web_tick_period() {
    return glomper::TICK_PERIOD_MS;
}

EMSCRIPTEN_KEEPALIVE const char* web_high_score_file() {
    return glomper::HIGH_SCORE_FILE;
}

EMSCRIPTEN_KEEPALIVE int32_t web_high_score_file_size() {
    return glomper::HIGH_SCORE_FILE_SIZE;
}

// The longest name the table keeps, for the name box.
EMSCRIPTEN_KEEPALIVE int32_t web_high_score_name_length() {
    return glomper::NAME_MAX_LENGTH;
}

EMSCRIPTEN_KEEPALIVE int32_t web_high_score_rows() {
    return glomper::HIGH_SCORE_ROWS;
}

// A row of a table file offered to the page, read as the game reads the file, so that the page
// can show the rows before it takes the file: the name as UTF-8, and the score. They touch
// nothing of the game, so the page may call them at any time.
EMSCRIPTEN_KEEPALIVE const char* web_file_row_name(const uint8_t* file, int32_t row) {
    static std::string name;
    name = glomper::Utf8FromWindows1252(glomper::NameOf(FileRow(file, row).name));
    return name.c_str();
}

EMSCRIPTEN_KEEPALIVE uint32_t web_file_row_score(const uint8_t* file, int32_t row) {
    return FileRow(file, row).score;
}

EMSCRIPTEN_KEEPALIVE void web_init() {
    glomper::InitGame(ThePage().game, ThePage().platform);
}

EMSCRIPTEN_KEEPALIVE int32_t web_tick() {
    return Waits(glomper::GameTick(ThePage().game, ThePage().platform));
}

EMSCRIPTEN_KEEPALIVE int32_t web_resume() {
    return Waits(glomper::Resume(ThePage().game, ThePage().platform));
}

// The name typed, as 8-bit text.
EMSCRIPTEN_KEEPALIVE int32_t web_name_entered(const char* typed, int32_t length) {
    return Waits(glomper::NameEntered(ThePage().game, ThePage().platform,
                                      std::string_view(typed, static_cast<size_t>(length))));
}

// How long the game waits, for a time.
EMSCRIPTEN_KEEPALIVE uint32_t web_wait_ms() {
    return glomper::CurrentWait(ThePage().game).ms;
}

// The effect the page plays and waits for to its end; null for a wait of another kind.
EMSCRIPTEN_KEEPALIVE const char* web_wait_sound() {
    return glomper::CurrentWait(ThePage().game).sound;
}

// The text the name dialog shows at first, NUL-terminated; null unless a name is asked for.
EMSCRIPTEN_KEEPALIVE const char* web_wait_shown() {
    const glomper::Wait wait = glomper::CurrentWait(ThePage().game);
    return wait.kind == glomper::WAIT_NAME ? wait.shown.data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE void web_key_down(int32_t virtualKey) {
    glomper::KeyDown(ThePage().game, virtualKey);
}

// Returns 1 when the command ends the game (Exit).
EMSCRIPTEN_KEEPALIVE int32_t web_menu_command(int32_t command) {
    const glomper::CommandOutcome outcome =
        glomper::RunMenuCommand(ThePage().game, ThePage().platform, command);
    return outcome == glomper::COMMAND_EXIT ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void web_activation_changed(uint32_t active) {
    glomper::ActivationChanged(ThePage().game, active);
}

EMSCRIPTEN_KEEPALIVE void web_client_resized(int32_t width, int32_t height) {
    glomper::ClientResized(ThePage().game, width, height);
}

EMSCRIPTEN_KEEPALIVE void web_music_ended() {
    glomper::MusicEnded(ThePage().game);
}

// What the picture shows, in words, for its text alternative: a first line that changes only
// when what is shown does (the screen, the maze, the lives), then the score.
EMSCRIPTEN_KEEPALIVE const char* web_screen_text() {
    static std::string text;
    text = glomper::ScreenText(ThePage().game);
    return text.c_str();
}

// The gamepad's start button: a new game, but only between games (as the desktop program's
// controllers do), so that a thumb resting on it in a game does not end the game.
EMSCRIPTEN_KEEPALIVE void web_start_between_games() {
    if (!glomper::GameInProgress(ThePage().game)) {
        glomper::RunMenuCommand(ThePage().game, ThePage().platform, CMD_NEW_GAME);
    }
}

// Enter and Space: a new game between games, as the gamepad's start button; in a game, the key.
EMSCRIPTEN_KEEPALIVE void web_start_key(int32_t virtualKey) {
    if (glomper::GameInProgress(ThePage().game)) {
        glomper::KeyDown(ThePage().game, virtualKey);
    } else {
        glomper::RunMenuCommand(ThePage().game, ThePage().platform, CMD_NEW_GAME);
    }
}

// Whether a game is in progress, for the page's hint of how to start one.
EMSCRIPTEN_KEEPALIVE int32_t web_game_in_progress() {
    return glomper::GameInProgress(ThePage().game) ? 1 : 0;
}

// The stored table changed under the game (another tab saved one, or a file was loaded).
EMSCRIPTEN_KEEPALIVE void web_table_changed() {
    glomper::StoredTableChanged(ThePage().game, ThePage().platform);
}

EMSCRIPTEN_KEEPALIVE void web_paint() {
    glomper::PaintClient(ThePage().game, ThePage().platform);
}

// Whether the game waits now, as after a call: for a game just taken up.
EMSCRIPTEN_KEEPALIVE int32_t web_waits() {
    return Waits(glomper::CurrentWait(ThePage().game));
}

// The game in progress as a record to keep (NUL-terminated), on the clock `clock`; null when no
// game is in progress.
EMSCRIPTEN_KEEPALIVE const char* web_kept_game(uint32_t clock) {
    static std::string record;
    if (!glomper::HasGameToResume(ThePage().game)) {
        return nullptr;
    }
    record = glomper::EncodeResumeRecord(ThePage().game, clock);
    return record.c_str();
}

// Takes up a kept game. Returns 1 when it was taken, web_taken_clock() then being the clock it
// was kept on; 0 when it was refused, web_take_up_problem() saying why, the game as it was.
EMSCRIPTEN_KEEPALIVE int32_t web_take_up_game(const char* record, int32_t length) {
    TakeUpProblem().clear();
    return glomper::ResumeFromRecord(std::string_view(record, static_cast<size_t>(length)),
                                     ThePage().game, ThePage().platform, TakenClock(),
                                     TakeUpProblem())
               ? 1
               : 0;
}

EMSCRIPTEN_KEEPALIVE uint32_t web_taken_clock() {
    return TakenClock();
}

EMSCRIPTEN_KEEPALIVE const char* web_take_up_problem() {
    return TakeUpProblem().c_str();
}
}
