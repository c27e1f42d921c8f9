// The Shell's watching of a replay: a file from the command line or dropped on the window,
// played in a game of its own, its keys, and the program's game as it was once it ends.
#include "core/entry_points.h"
#include "core/replay/replay_format.h"
#include "core/replay/row_replays.h"
#include "desktop/saved_replay.h"
#include "desktop/shell.h"
#include "store/record_file.h"

namespace glomper::desktop {
namespace {

// The strip stays while the replay plays; it is shown again at each change.
constexpr uint32_t WATCH_STATUS_MS = 24 * 60 * 60 * 1000;

} // namespace

// Reads and decodes the file before touching anything being watched, so a file that is refused
// leaves the present state as it was, apart from the notice.
void Shell::StartWatching(const std::string& path) {
    const store::FileBytes read = store::ReadRecordFile(path, REPLAY_MAX_BYTES);
    std::string error = read.error;
    std::optional<Replay> replay;
    if (read.outcome == store::FILE_DONE) {
        replay = DecodeReplay(read.bytes, error);
    } else if (read.outcome == store::FILE_MISSING) {
        error = path + ": no such file";
    }
    if (!replay) {
        // The path is put in front only for a decoding error. For a missing file the error above
        // already names it, and other read errors are shown as the reader gave them.
        const std::string message = "The replay cannot be watched: " +
                                    (read.outcome == store::FILE_DONE ? path + ": " : "") + error +
                                    ".";
        std::fprintf(stderr, "glomper: %s\n", message.c_str());
        ShowNotice(NOTICE_PROBLEM, message, PROBLEM_NOTICE_MS);
        Tell("replay refused");
        return;
    }
    StartWatching(std::move(*replay));
}

void Shell::StartWatching(Replay replay) {
    // The old watch was built on the old platform, so it goes before that platform is replaced.
    watch.reset();
    watchPlatform = std::make_unique<DesktopPlatform>(clock, screen, audio, boxes, "", "");
    watchPlatform->InitGraphics(BACK_BUFFER_WIDTH, BACK_BUFFER_HEIGHT);
    watch = std::make_unique<Watch>(std::move(replay), game.clientSize, *watchPlatform,
                                    [this](const char* sound) { return audio.PlayEffect(sound); });
    // Comes after the new watch is in place, since the volumes depend on its speed.
    ApplyVolumes();
    ShowWatchStatus();
    Repaint();
    Tell("watching");
}

// Returns true when the key was used up here, even if only to say that there is no replay, and
// false to leave the event to others. Keys with Alt or the GUI modifier are left alone, and so is
// every key while a game runs, waits, or has the entry or a box open.
bool Shell::ReplayKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || (event.key.keysym.mod & (KMOD_ALT | KMOD_GUI)) != 0 ||
        GameInProgress(game) || Holding() || entry || boxes.Open()) {
        return false;
    }
    const SDL_Keycode key = event.key.keysym.sym;
    const bool ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
    if (ctrl && key == SDLK_s) {
        if (game.recording.finished) {
            SaveReplayFile(game.recording.replay);
        } else {
            ShowNotice(NOTICE_REPLAY, "No game has ended yet to save.", PROBLEM_NOTICE_MS);
            Tell("no game to save");
        }
        return true;
    }
    if (key < SDLK_0 || key > SDLK_9) {
        return false;
    }
    // Key 1 gives row 0 and key 9 row 8; key 0 gives the last row. The notices below add 1 to
    // count rows as the player does.
    const int32_t row = key == SDLK_0 ? HIGH_SCORE_ROWS - 1 : static_cast<int32_t>(key - SDLK_1);
    std::optional<Replay> replay = RowReplay(row);
    if (!replay) {
        ShowNotice(NOTICE_REPLAY, "Row " + std::to_string(row + 1) + " of the table has no replay.",
                   PROBLEM_NOTICE_MS);
        Tell("no replay for row " + std::to_string(row + 1));
    } else if (ctrl) {
        SaveReplayFile(*replay);
    } else {
        StartWatching(std::move(*replay));
    }
    return true;
}

// Reads the stored replays afresh and matches them to the table as it now stands, so the answer
// follows the current rows. The row is used as an index unchecked and must lie within the table.
std::optional<Replay> Shell::RowReplay(int32_t row) {
    RowReplays rows = MatchRowReplays(game.highScores.table, platform.ReadRowReplays());
    return std::move(rows[static_cast<size_t>(row)]);
}

void Shell::SaveReplayFile(const Replay& replay) {
    const std::string folder = scoreFolder.Path();
    // An empty folder path never reaches SaveReplay; it becomes a result with an empty path, which
    // is the same sign of failure that is tested below.
    const SavedReplay saved = folder.empty()
                                  ? SavedReplay{{}, "there is no data folder to keep it in"}
                                  : SaveReplay(folder, replay);
    if (saved.path.empty()) {
        const std::string message = "The replay could not be saved: " + saved.error + ".";
        std::fprintf(stderr, "glomper: %s\n", message.c_str());
        ShowNotice(NOTICE_PROBLEM, message, PROBLEM_NOTICE_MS);
        Tell("replay not saved");
        return;
    }
    ShowNotice(NOTICE_SAVED, "Replay saved as " + saved.path, PROBLEM_NOTICE_MS);
    Tell("replay saved " + saved.path);
}

// Sees events while a replay is watched: true means the event ends here, false that the caller is
// to handle it as well.
bool Shell::DispatchToWatch(const SDL_Event& event) {
    if (event.type == events.tick) {
        // The timer sends no further tick until this one is marked as taken, so leaving this out
        // would stop the replay after one period.
        timer.Taken();
        WatchPeriod();
        return true;
    }
    if (event.type == events.musicEnded || event.type == events.waitOver) {
        // The replay's own calls stand for what the music and the waits said.
        return event.type == events.musicEnded;
    }
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            const OutputSize output = screen.Output();
            watch->Resized({output.width, output.height});
        }
        // Focus changes stop here, so the program's game does not hear of them. A size change is
        // passed to the watch and still gives false, so the window's own handling also runs.
        return event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
               event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    }
    // A click on the picture is the replay's, not a new game's.
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        return true;
    }
    if (event.type != SDL_KEYDOWN) {
        return false;
    }
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_s && (event.key.keysym.mod & KMOD_CTRL) != 0) {
        SaveReplayFile(watch->Watching());
    } else if (key == SDLK_ESCAPE) {
        StopWatching();
    } else if (key == SDLK_SPACE) {
        watch->TogglePause();
        ShowWatchStatus();
    } else if (key == SDLK_RIGHT || key == SDLK_PERIOD) {
        watch->Step(*watchPlatform);
    } else {
        for (const int32_t speed : WATCH_SPEEDS) {
            // The digit keys follow SDLK_0 in order, but the keypad's 0 comes after its 9, so the
            // keypad is counted from 1: speed 4 matches SDLK_0 + 4 and SDLK_KP_1 + 3.
            if (key == SDLK_0 + speed || key == SDLK_KP_1 + speed - 1) {
                watch->SetSpeed(speed);
                ApplyVolumes();
                ShowWatchStatus();
            }
        }
    }
    // Every key press is told and used up, including those that do nothing here, so no other
    // shortcut acts during a replay.
    Tell("watch key " + std::to_string(key));
    return true;
}

// At its end the replay's last picture stays until Escape.
void Shell::WatchPeriod() {
    // The tick was already marked as taken by the caller, so the timer keeps running while the
    // finished replay stands still.
    if (watch->Over()) {
        return;
    }
    // A false result marks the replay's end, which is when the strip is refreshed and the end is
    // told.
    if (!watch->Period(*watchPlatform)) {
        ShowWatchStatus();
        Tell("replay over");
    }
}

void Shell::StopWatching() {
    // The watch goes before the platform it draws on. The volumes are set only after that, because
    // with no watch left they return to the settings' own, even if the replay was playing fast.
    watch.reset();
    watchPlatform.reset();
    ApplyVolumes();
    notices.Hide(NOTICE_REPLAY);
    noticesChanged = true;
    // The program's game takes up its own music again.
    MusicEnded(game);
    Repaint();
    Tell("watching stopped");
}

void Shell::ShowWatchStatus() {
    ShowNotice(NOTICE_REPLAY, watch->Status(), WATCH_STATUS_MS);
}

// The settings' volumes, and silence while a replay plays faster than it was played.
void Shell::ApplyVolumes() {
    // The watch may be null, as when StopWatching calls this. Speed 1 keeps the sound, while speed
    // 2 mutes it without changing the player's own mute setting.
    const bool fast = watch && watch->Speed() > 1;
    audio.SetVolumes(settings.musicVolume, settings.effectsVolume, settings.mute || fast);
}

} // namespace glomper::desktop
