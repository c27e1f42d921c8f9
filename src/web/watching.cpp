// The page's watching of a replay: a row's, or one opened from a file or a link, played in a game
// of its own on a machine of its own while the page's game stands still; and a row's replay as
// bytes to save. The page's script keeps the time: one web_watch_period a timer period.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/attract/attract_screens.h"
#include "core/entry_points.h"
#include "core/gfx/presentation.h"
#include "core/replay/replay_format.h"
#include "core/replay/row_replays.h"
#include "front/watch.h"
#include "web/host.h"
#include "web/page_game.h"

namespace {

struct Watching {
    std::unique_ptr<glomper::WebPlatform> machine;
    std::unique_ptr<glomper::Watch> watch;
    std::string problem;
    std::string text;
    std::vector<uint8_t> saved;
};

Watching& TheWatching() {
    static Watching watching;
    return watching;
}

std::optional<glomper::Replay> RowReplay(int32_t row) {
    if (row < 0 || row >= glomper::HIGH_SCORE_ROWS) {
        return std::nullopt;
    }
    glomper::RowReplays rows = glomper::MatchRowReplays(glomper::PageGame().highScores.table,
                                                        glomper::PagePlatform().ReadRowReplays());
    return std::move(rows[static_cast<size_t>(row)]);
}

void StartWatching(glomper::Replay replay) {
    Watching& watching = TheWatching();
    watching.watch.reset();
    watching.machine = std::make_unique<glomper::WebPlatform>();
    watching.machine->InitGraphics(glomper::BACK_BUFFER_WIDTH, glomper::BACK_BUFFER_HEIGHT);
    glomper::WebPlatform& machine = *watching.machine;
    watching.watch = std::make_unique<glomper::Watch>(
        std::move(replay), glomper::PageGame().clientSize, machine, [&machine](const char* sound) {
            machine.PlayWave(sound);
            return glomper_effect_length(sound);
        });
}

const char* Kept(std::string text) {
    TheWatching().text = std::move(text);
    return TheWatching().text.c_str();
}

} // namespace

extern "C" {

// The row of the table under a point of the picture, `y` of a picture `height` high, while the
// scores screen shows between games; else -1.
EMSCRIPTEN_KEEPALIVE int32_t web_scores_row_at(int32_t y, int32_t height) {
    const glomper::Game& game = glomper::PageGame();
    if (height <= 0 || glomper::GameInProgress(game) ||
        game.flow.gameState != glomper::STATE_SCORES) {
        return -1;
    }
    return glomper::ScoresRowAt(
        static_cast<int32_t>(int64_t{y} * glomper::BACK_BUFFER_HEIGHT / height));
}

EMSCRIPTEN_KEEPALIVE int32_t web_row_has_replay(int32_t row) {
    return RowReplay(row) ? 1 : 0;
}

// A row's replay as a file's bytes (web_saved_size() long); null when the row has none.
EMSCRIPTEN_KEEPALIVE const uint8_t* web_row_replay(int32_t row) {
    std::optional<glomper::Replay> replay = RowReplay(row);
    if (!replay) {
        return nullptr;
    }
    TheWatching().saved = glomper::EncodeReplay(*replay);
    return TheWatching().saved.data();
}

EMSCRIPTEN_KEEPALIVE int32_t web_saved_size() {
    return static_cast<int32_t>(TheWatching().saved.size());
}

// Watches a row's replay: 0 when the row has none.
EMSCRIPTEN_KEEPALIVE int32_t web_watch_row(int32_t row) {
    std::optional<glomper::Replay> replay = RowReplay(row);
    if (!replay) {
        return 0;
    }
    StartWatching(std::move(*replay));
    return 1;
}

// Watches the replay a file or a link held. Returns 0 when it is none this build reads,
// web_watch_problem() saying why; nothing else changes then.
EMSCRIPTEN_KEEPALIVE int32_t web_watch_bytes(const uint8_t* bytes, int32_t length) {
    Watching& watching = TheWatching();
    watching.problem.clear();
    const size_t size = static_cast<size_t>(std::max(length, 0));
    std::optional<glomper::Replay> replay;
    if (size > glomper::REPLAY_MAX_BYTES) {
        watching.problem = "it is larger than any replay (" + std::to_string(size) + " bytes)";
    } else {
        replay = glomper::DecodeReplay(std::span<const uint8_t>(bytes, size), watching.problem);
    }
    if (!replay) {
        return 0;
    }
    StartWatching(std::move(*replay));
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* web_watch_problem() {
    return TheWatching().problem.c_str();
}

EMSCRIPTEN_KEEPALIVE int32_t web_watching() {
    return TheWatching().watch ? 1 : 0;
}

// One timer period of the replay; returns 1 while it has more to play.
EMSCRIPTEN_KEEPALIVE int32_t web_watch_period() {
    Watching& watching = TheWatching();
    if (!watching.watch || watching.watch->Over()) {
        return 0;
    }
    return watching.watch->Period(*watching.machine) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void web_watch_step() {
    Watching& watching = TheWatching();
    if (watching.watch) {
        watching.watch->Step(*watching.machine);
    }
}

EMSCRIPTEN_KEEPALIVE void web_watch_toggle_pause() {
    if (TheWatching().watch) {
        TheWatching().watch->TogglePause();
    }
}

// Returns 1 when `times` is one of the speeds a replay is watched at.
EMSCRIPTEN_KEEPALIVE int32_t web_watch_set_speed(int32_t times) {
    Watching& watching = TheWatching();
    if (!watching.watch ||
        std::find(std::begin(glomper::WATCH_SPEEDS), std::end(glomper::WATCH_SPEEDS), times) ==
            std::end(glomper::WATCH_SPEEDS)) {
        return 0;
    }
    watching.watch->SetSpeed(times);
    return 1;
}

EMSCRIPTEN_KEEPALIVE int32_t web_watch_speed() {
    return TheWatching().watch ? TheWatching().watch->Speed() : 1;
}

// The band's words: whose replay it is, its speed or pause, and the keys.
EMSCRIPTEN_KEEPALIVE const char* web_watch_status() {
    return TheWatching().watch ? Kept(TheWatching().watch->Status()) : "";
}

// What the watched game has reached, a line a value as glomper-replay --verify prints it.
EMSCRIPTEN_KEEPALIVE const char* web_watch_reached() {
    Watching& watching = TheWatching();
    if (!watching.watch) {
        return "";
    }
    const glomper::ReplayOutcome reached = watching.watch->Outcome();
    return Kept("score " + std::to_string(reached.score) + "\nmaze " +
                std::to_string(reached.levelIndex) + "\nticks " + std::to_string(reached.ticks) +
                "\nname " + reached.name + "\n");
}

EMSCRIPTEN_KEEPALIVE void web_watch_resized(int32_t width, int32_t height) {
    if (TheWatching().watch) {
        TheWatching().watch->Resized({width, height});
    }
}

EMSCRIPTEN_KEEPALIVE uint32_t web_replay_max_bytes() {
    return glomper::REPLAY_MAX_BYTES;
}

EMSCRIPTEN_KEEPALIVE const char* web_replay_file_suffix() {
    return glomper::REPLAY_FILE_SUFFIX;
}

// Back to the page's game, which takes up its own music and picture again.
EMSCRIPTEN_KEEPALIVE void web_watch_stop() {
    Watching& watching = TheWatching();
    watching.watch.reset();
    watching.machine.reset();
    glomper::MusicEnded(glomper::PageGame());
    glomper::PaintClient(glomper::PageGame(), glomper::PagePlatform());
}
}
