/*
 * Runs the desktop program's event loop: SDL events become calls on the game, and what comes of
 * them is painted. Run hands each event to Dispatch, which offers it in turn to the replay watch,
 * the hold-back queue and the name entry before the game itself sees it. Game calls that can stop
 * midway give back a Wait, which Settle takes on; until it is over, input collects in `held` and
 * `tickHeld`, and GoOn then lets it through in order. The shell is also the screen's overlay,
 * drawing the hint, the name entry, the boxes and the notices over the picture. With a
 * TestControl, ticks come from its lines instead of the timer, and Tell reports each step to it.
 */
#include "desktop/shell.h"

#include <algorithm>
#include <cstdio>

#include "core/attract/attract_screens.h"
#include "core/entry_points.h"
#include "core/gfx/presentation.h"
#include "core/gfx/tile_numbers.h"
#include "core/replay/row_replays.h"
#include "core/snapshot/resume_record.h"
#include "desktop/key_map.h"
#include "desktop/layout.h"
#include "resource.h"
#include "texts.h"
#include "wave/wave_length.h"

namespace glomper::desktop {
namespace {

// How long the volume stays on screen after a sound key.
constexpr uint32_t SOUND_NOTICE_MS = 1500;

// Needs no window, since the constructor uses the result to open one. A usable area smaller than
// the window at the wanted scale gives a place with `reduced` set and the smaller scale in it.
WindowPlace FirstPlace(int32_t scale) {
    SDL_Rect usable{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(0, &usable);
    const WindowPlace place = PlaceWindow(scale, {usable.x, usable.y, usable.w, usable.h},
                                          BACK_BUFFER_WIDTH, BACK_BUFFER_HEIGHT);
    // Goes to standard error because no window exists yet to show a notice in.
    if (place.reduced) {
        std::fprintf(stderr,
                     "glomper: the window does not fit the screen (%d by %d) at %d times: it "
                     "opens at %d times\n",
                     usable.w, usable.h, scale, place.scale);
    }
    return place;
}

// Muting hides the percentages but leaves them in the settings. Unmuted volumes of 80 and 100 give
// "Music 80%, effects 100%".
std::string VolumeText(const Settings& settings) {
    if (settings.mute) {
        return "Sound off (M turns it on)";
    }
    return "Music " + std::to_string(settings.musicVolume) + "%, effects " +
           std::to_string(settings.effectsVolume) + "%";
}

// The form in which places on the picture are told to the test: x, y, width and height, so a
// rectangle 40 by 12 at 8, 100 is "8 100 40 12".
std::string RectText(const PictureRect& rect) {
    return std::to_string(rect.x) + " " + std::to_string(rect.y) + " " +
           std::to_string(rect.width) + " " + std::to_string(rect.height);
}

// A test's clock starts at the same fixed time on each run; without a test the clock is given no
// start.
std::optional<uint32_t> ClockStart(const TestControl* control) {
    if (control == nullptr) {
        return std::nullopt;
    }
    return TEST_CLOCK_START;
}

} // namespace

// The members lean on one another, so their declaration order matters: `events` gives the event
// numbers that the control, audio, boxes and timers post, `control` decides the clock's start, and
// `firstPlace` must be known before `screen` opens there. An option given for this run wins over
// the setting: a scale other than 0, or a fullscreen choice either way.
Shell::Shell(const Options& options, SettingsFile& settingsFile, const Settings& settings)
    : events(EventTypes::Register()), control(TestControl::FromEnvironment(events.controlLine)),
      clock(ClockStart(control.get())), settingsFile(settingsFile), settings(settings),
      keys(KeyMapOf(settings)), hint(keys.KeysOf("new-game")),
      firstPlace(FirstPlace(options.scale != 0 ? options.scale : settings.scale)),
      screen(WINDOW_CAPTION, BACK_BUFFER_WIDTH, BACK_BUFFER_HEIGHT, firstPlace.rect,
             options.fullscreen.value_or(settings.fullscreen)),
      audio(MediaFolder(), events.musicEnded, events.pieceRead), boxes(events.boxClosed),
      platform(clock, screen, audio, boxes, scoreFolder.TablePath(),
               scoreFolder.PathOf(ROW_REPLAYS_FILE)),
      keptGame(scoreFolder.PathOf(RESUME_FILE)), timer(events.tick), waitTimer(events.waitOver),
      notices(events.noticeEnded), replayFile(options.replayFile) {
    // Text input is for the name entry only.
    SDL_StopTextInput();
    // From here on the screen asks Shows and Draw for what lies over each picture.
    screen.SetOverlay(this);
    audio.SetVolumes(settings.musicVolume, settings.effectsVolume, settings.mute);
    boxes.SetKeys(keys.Help());
    platform.onProblem = [this](std::string_view message) {
        ShowNotice(NOTICE_PROBLEM, std::string(message), PROBLEM_NOTICE_MS);
    };
    if (!scoreFolder.Problem().empty()) {
        ShowNotice(NOTICE_PROBLEM, scoreFolder.Problem(), PROBLEM_NOTICE_MS);
    }
    // What the settings file said before the window was there, then whatever it says later.
    if (!settingsFile.Problem().empty()) {
        ShowNotice(NOTICE_SETTINGS, settingsFile.Problem(), PROBLEM_NOTICE_MS);
    }
    settingsFile.onProblem = [this](const std::string& message) {
        ShowNotice(NOTICE_SETTINGS, message, PROBLEM_NOTICE_MS);
    };
    audio.onProblem = [this](const std::string& message) {
        ShowNotice(NOTICE_MEDIA, message, PROBLEM_NOTICE_MS);
    };
}

// The test's lines still held are dropped with their text.
Shell::~Shell() {
    // The settings file belongs to the caller, and its callback captures this shell, so the
    // callback must go before the shell does.
    settingsFile.onProblem = nullptr;
    for (const SDL_Event& event : held) {
        if (event.type == events.controlLine) {
            TestControl::TakeLine(event);
        }
    }
}

int Shell::Run() {
    // As on window creation, then the first size report, as WM_SIZE follows WM_CREATE.
    InitGame(game, platform);
    const OutputSize output = screen.Output();
    ReportClientSize(output.width, output.height);
    const TileSource icon = TileSourceOf(TILE_PLAYER_RIGHT);
    screen.SetIcon(platform.Atlas(), icon.x, icon.y, TILE_SIZE);
    screen.ShowWindow();
    Repaint();
    Tell("hint " + RectText(hint.Place(platform.Text())));
    Tell("ready " + std::to_string(game.clientSize.width) + " " +
         std::to_string(game.clientSize.height) + " " + std::to_string(clock.Now()));
    audio.Open();
    keptGame.TakeUp(game, platform, clock, [this](const std::string& message) {
        std::fprintf(stderr, "glomper: %s\n", message.c_str());
        ShowNotice(NOTICE_PROBLEM, message, PROBLEM_NOTICE_MS);
    });
    // A game taken up again may have stopped in the middle of a wait, so that wait is settled
    // first; one that stopped at the name entry opens the entry again.
    if (HasGameToResume(game)) {
        Tell("resumed");
        Settle(CurrentWait(game));
    }
    if (!replayFile.empty()) {
        StartWatching(replayFile);
    }
    // Under a test no timer runs: time moves only by the ticks its lines ask for.
    if (!control) {
        timer.Start();
    }
    SDL_Event event;
    // SDL_WaitEvent gives 0 on an error, which ends the loop just as `running` does, and the game
    // and settings below are still kept.
    while (running && SDL_WaitEvent(&event) != 0) {
        Dispatch(event);
        // One check after each event, so several notices changed by the same event cost one
        // repaint.
        RepaintForOverlay();
    }
    // The window takes no more events by now, so a failure is told on standard error only.
    keptGame.Keep(game, clock.Now(), [](const std::string& message) {
        std::fprintf(stderr, "glomper: %s\n", message.c_str());
    });
    // The scale is kept only when the window no longer has the one it opened at. A setting of 4
    // reduced to 3 by a small screen stays 4 if the player leaves the window alone, and a setting
    // of 0 stays 0.
    if (screen.WindowedScale() != firstPlace.scale) {
        settings.scale = screen.WindowedScale();
    }
    settingsFile.Keep(settings);
    return 0;
}

void Shell::Dispatch(const SDL_Event& event) {
    if (event.type == events.controlLine) {
        // The test's controller acts at once, as a real one does; the other lines wait while
        // the game is held.
        std::string line = TestControl::TakeLine(event);
        if (const std::optional<std::string> pad = testPad.Take(line)) {
            Tell(*pad);
        } else if (Holding()) {
            // The line was already taken out of its event, so the held event carries a new string
            // on the heap. It belongs to `held` until TakeLine takes it, when GoOn dispatches the
            // event or in the destructor.
            SDL_Event later{};
            later.type = events.controlLine;
            later.user.data1 = new std::string(std::move(line));
            held.push_back(later);
        } else {
            OnControlLine(line);
        }
        return;
    }
    // True from either means the event is used up, and nothing below sees it.
    if (watch ? DispatchToWatch(event) : ReplayKey(event)) {
        return;
    }
    if (event.type == SDL_DROPFILE) {
        // SDL hands over the file name with the event, so it is copied before it is freed with
        // SDL_free. This comes before HoldBack, so a dropped file is taken even during a wait.
        const std::string path = event.drop.file;
        SDL_free(event.drop.file);
        StartWatching(path);
        return;
    }
    if (HoldBack(event)) {
        return;
    }
    // What the entry does not take, such as a resize, goes on to the switch below.
    if (entry && DispatchToEntry(event)) {
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        running = false;
        return;
    case SDL_WINDOWEVENT:
        OnWindowEvent(event.window);
        return;
    case SDL_KEYDOWN:
        // The window takes no keys while a box is open over it: they are the box's.
        if (boxes.Open()) {
            boxes.Key(event.key.keysym.sym);
            Tell("box key " + std::to_string(event.key.keysym.sym));
        } else {
            screenSaver.KeyUsed();
            const bool repeat = event.key.repeat != 0;
            Do(BetweenGames(keys.Translate(event.key.keysym.sym, event.key.keysym.mod, repeat),
                            GameInProgress(game), repeat));
        }
        return;
    case SDL_MOUSEBUTTONDOWN:
        OnClick(event.button);
        return;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION: {
        // Translated before the boxes are looked at, because only the action tells that a
        // controller was lost, which counts even under a box.
        const Action action = controllers.Translate(event, GameInProgress(game));
        if (boxes.Open() && event.type == SDL_CONTROLLERBUTTONDOWN) {
            boxes.ControllerButton(event.cbutton.button);
        }
        // A box takes the buttons; a controller pulled out pauses the game under it too.
        if ((!boxes.Open() || action.kind == ACTION_INPUT_LOST) && action.kind != ACTION_NONE) {
            Do(action);
            screenSaver.ControllerUsed(GameInProgress(game));
        }
        return;
    }
    default:
        break;
    }
    if (event.type == events.tick) {
        timer.Taken();
        // A tick that arrives while a box or the name entry is open ends here: it is taken from
        // the timer but does not move the game, and it is not made up for later.
        if (!Holding()) {
            Settle(GameTick(game, platform));
            screenSaver.Ticked(GameInProgress(game));
        }
    } else if (event.type == events.waitOver) {
        // The clock moves on by the wait's length before the game resumes, so the game sees the
        // time as passed. Resume may ask for another wait at once; GoOn then finds the game still
        // held and leaves the queue alone.
        if (wait.kind == WAIT_TIME || wait.kind == WAIT_SOUND) {
            clock.Waited(waitMs);
            Settle(Resume(game, platform));
            GoOn();
        }
    } else if (event.type == events.pieceRead) {
        audio.TakeReadPieces();
    } else if (event.type == events.musicEnded) {
        MusicEnded(game);
        Tell("music ended");
    } else if (event.type == events.boxClosed) {
        boxes.Closed();
        Repaint();
        Tell("box closed");
        Release();
    } else if (event.type == events.noticeEnded && notices.TakeEnded()) {
        // Only marked here; RepaintForOverlay paints the picture without the notice.
        noticesChanged = true;
    }
}

// Keys, the controllers, the focus and the end of a piece wait while the game holds the thread
// on Windows (a time, a sound), and one tick of the timer, which comes after them; during the
// name entry only what the entry does not take waits, as the dialog's modal loop delivers the
// rest, and the timer is still.
bool Shell::HoldBack(const SDL_Event& event) {
    bool kept = false;
    // A flag and not a queue: three ticks that fall in one long wait come back as a single one, so
    // the game does not rush to catch up.
    if (event.type == events.tick && Waiting() && wait.kind != WAIT_NAME) {
        tickHeld = true;
        return true;
    }
    if (Waiting() && wait.kind != WAIT_NAME) {
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_MOUSEBUTTONDOWN:
            kept = true;
            break;
        case SDL_WINDOWEVENT:
            kept = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                   event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
            break;
        default:
            kept = event.type == events.musicEnded;
            break;
        }
    }
    if (kept) {
        held.push_back(event);
    }
    return kept;
}

// True when the entry has used the event up. CloseEntry destroys the entry, so nothing here may
// touch it after that call.
bool Shell::DispatchToEntry(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        QuitFromEntry();
        return true;
    case SDL_TEXTINPUT:
        entry->Type(event.text.text);
        Repaint();
        return true;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
            CloseEntry();
        } else if (keys.Translate(event.key.keysym.sym, event.key.keysym.mod, false) ==
                   Action{ACTION_COMMAND, CMD_EXIT}) {
            QuitFromEntry();
        } else {
            // Escape, like every other key, leaves the entry open.
            if (event.key.keysym.sym == SDLK_BACKSPACE) {
                entry->Backspace();
                Repaint();
            }
            Tell("entry key " + std::to_string(event.key.keysym.sym));
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
        Tell("entry pad " + std::to_string(event.cbutton.button));
        // True from Press means the button finished the name, as OK does; otherwise it may have
        // changed what is shown.
        if (entry->Press(static_cast<SDL_GameControllerButton>(event.cbutton.button))) {
            CloseEntry();
        } else {
            Repaint();
        }
        return true;
    // Swallowed, so that a stick moved during the entry does not reach the game as an action.
    case SDL_CONTROLLERAXISMOTION:
        return true;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            const std::optional<PicturePoint> point =
                screen.PicturePointAt(event.button.x, event.button.y);
            if (point && Inside(NameEntry::OkButton(platform.Text()), *point)) {
                CloseEntry();
            }
        }
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            QuitFromEntry();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Asked to end while the entry is open, the program takes the name as it stands, as OK does,
// so that the score is saved, and ends once the game has done with it.
void Shell::QuitFromEntry() {
    running = false;
    CloseEntry();
}

// Takes on what the game waits for, following one wait with the next until there is none to sit
// out. In real time it starts the timer and returns, and the waitOver event carries on from there.
// Otherwise the clock jumps and the game resumes at once: a wait of 500 ms followed by a sound of
// 800 ms moves the clock by 1300 ms within one call.
void Shell::Settle(Wait next) {
    while (next.kind == WAIT_TIME || next.kind == WAIT_SOUND) {
        // A synchronous effect holds the game for its length, a few seconds at most.
        const uint32_t ms =
            next.kind == WAIT_TIME ? next.ms : EffectHoldMs(audio.PlayEffect(next.sound));
        if (clock.WaitsInRealTime()) {
            wait = next;
            waitMs = ms;
            waitTimer.Start(ms);
            return;
        }
        clock.Waited(ms);
        next = Resume(game, platform);
    }
    // Also stores the state of not waiting, which is what lets Waiting turn false again.
    wait = next;
    if (wait.kind == WAIT_NAME) {
        OpenEntry(wait.shown);
    }
}

// Called whenever a wait, the entry or a box is over. The order is ticks a test still has due,
// then held events as they came, then the one held tick.
void Shell::GoOn() {
    RunTicksLeft();
    // Checked again before each event, since any of them may start a new wait or open a box. If
    // the first of two held keys opens a box, the second stays queued until the box closes.
    while (!Holding() && !held.empty()) {
        // Copied and removed before it is dispatched, because Dispatch can add to `held` or come
        // back into GoOn.
        const SDL_Event event = held.front();
        held.pop_front();
        Dispatch(event);
    }
    if (!Holding() && tickHeld) {
        tickHeld = false;
        SDL_Event tick{};
        tick.type = events.tick;
        Dispatch(tick);
    }
}

void Shell::RunTicksLeft() {
    // Ticks play the watched replay first; if it ends with some left, the rest go to the game.
    while (watch && ticksLeft > 0) {
        --ticksLeft;
        WatchPeriod();
    }
    // A tick that starts a wait leaves the remainder in `ticksLeft` for GoOn. Of 10 asked, a wait
    // begun by the third leaves 7.
    while (!Waiting() && ticksLeft > 0) {
        --ticksLeft;
        clock.AdvanceForTick();
        Settle(GameTick(game, platform));
    }
    // Reached only with no ticks left, and the reset makes the answer come once. It gives the
    // number asked, so the run of 10 above ends in "ticked 10" however many waits broke it up.
    if (!Waiting() && ticksAsked) {
        Tell("ticked " + std::to_string(*ticksAsked));
        ticksAsked.reset();
    }
}

void Shell::OpenEntry(std::string_view shown) {
    entry.emplace(shown);
    // The constructor turned text input off; it is on only between here and CloseEntry.
    SDL_StartTextInput();
    Repaint();
    Tell("entry open");
    Tell("entry ok " + RectText(NameEntry::OkButton(platform.Text())));
}

// OK: the game takes the name and goes on; the window shows the game again.
void Shell::CloseEntry() {
    SDL_StopTextInput();
    // The text is copied out before the entry goes. The entry must be gone before Repaint, which
    // would otherwise show the old back buffer instead of painting the game.
    const std::string typed = entry->Text();
    entry.reset();
    Tell("entry closed");
    Repaint();
    Settle(NameEntered(game, platform, typed));
    GoOn();
}

void Shell::OnWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        // While a box is open, closing the window does nothing; the box has to be closed first.
        if (!boxes.Open()) {
            running = false;
        }
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: {
        const OutputSize output = screen.Output();
        ReportClientSize(output.width, output.height);
        Repaint();
        break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
        // A minimized window counts as having no area; restoring it reports the real size again.
        ReportClientSize(0, 0);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        Repaint();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        ActivationChanged(game, 1);
        Tell("active 1");
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        ActivationChanged(game, 0);
        Tell("active 0");
        break;
    default:
        break;
    }
}

void Shell::OnControlLine(const std::string& line) {
    if (const std::optional<bool> real = TestControl::RealHoldAsked(line)) {
        clock.HoldInRealTime(*real);
        Tell(line);
        return;
    }
    const std::optional<int32_t> ticks = TestControl::TicksAsked(line);
    if (!ticks) {
        Tell("unknown " + line);
        return;
    }
    // Overwrites no unfinished run: ticks are left over only while the game waits, and Dispatch
    // holds control lines back during that time.
    ticksLeft = *ticks;
    ticksAsked = *ticks;
    RunTicksLeft();
}

void Shell::Do(const Action& action) {
    switch (action.kind) {
    case ACTION_KEY:
        KeyDown(game, action.code);
        Tell("key " + std::to_string(action.code));
        break;
    case ACTION_COMMAND:
        Tell("command " + std::to_string(action.code));
        if (RunMenuCommand(game, platform, action.code) == COMMAND_EXIT) {
            running = false;
        }
        // The command may have opened a box. The timer stops here, and Release starts it again
        // when boxClosed arrives.
        if (boxes.Open()) {
            Hold();
            Repaint();
            Tell("box open");
            Tell("box button " + RectText(boxes.Button(platform.Text())));
        }
        break;
    case ACTION_FULLSCREEN:
        screen.ToggleFullscreen();
        // Read back from the screen, so the setting follows the state the window is really in.
        settings.fullscreen = screen.Fullscreen();
        settingsFile.Keep(settings);
        break;
    case ACTION_MUTE:
    case ACTION_VOLUME:
        ChangeSound(action);
        break;
    case ACTION_INPUT_LOST:
        // Losing the controller looks to the game like losing the focus.
        ActivationChanged(game, 0);
        Tell("controller removed");
        break;
    case ACTION_NONE:
        break;
    }
}

// Both volumes move together, a step at a time; a volume key turns the sound back on.
void Shell::ChangeSound(const Action& action) {
    if (action.kind == ACTION_MUTE) {
        settings.mute = !settings.mute;
    } else {
        settings.mute = false;
        // The code is a signed number of steps, and each volume is clamped by itself. With a code
        // of 1, music at 50 and effects at 100 become 60 and 100, so the gap between them narrows
        // at either end.
        for (int32_t* volume : {&settings.musicVolume, &settings.effectsVolume}) {
            *volume = std::clamp(*volume + action.code * VOLUME_STEP, 0, VOLUME_FULL);
        }
    }
    ApplyVolumes();
    settingsFile.Keep(settings);
    const std::string shown = VolumeText(settings);
    Tell("sound " + shown);
    ShowNotice(NOTICE_SOUND, shown, SOUND_NOTICE_MS);
}

// Only stores the notice and marks the change, so it can be called before the window is shown; the
// next Repaint draws it.
void Shell::ShowNotice(NoticeKind kind, std::string text, uint32_t ms) {
    notices.Show(kind, std::move(text), ms);
    noticesChanged = true;
}

// A left click is the box's while one is open; between games, one on a row of the table screen
// that has a replay watches it, and one anywhere else on the picture starts a game.
void Shell::OnClick(const SDL_MouseButtonEvent& click) {
    // There is no point for a click outside the picture, and such a click is dropped.
    const std::optional<PicturePoint> point = screen.PicturePointAt(click.x, click.y);
    if (click.button != SDL_BUTTON_LEFT || !point) {
        return;
    }
    if (boxes.Open()) {
        boxes.Click(*point, platform.Text());
    } else if (!GameInProgress(game)) {
        Tell("click " + std::to_string(point->x) + " " + std::to_string(point->y));
        // Only the table screen has rows; -1 elsewhere skips the search for a replay.
        const int32_t row = game.flow.gameState == STATE_SCORES ? ScoresRowAt(point->y) : -1;
        if (std::optional<Replay> replay = row >= 0 ? RowReplay(row) : std::nullopt) {
            StartWatching(std::move(*replay));
            return;
        }
        Do({ACTION_COMMAND, CMD_NEW_GAME});
    }
}

bool Shell::HintShows() const {
    return !GameInProgress(game) && !Waiting() && !entry && !boxes.Shows() && !watch;
}

// Asked as each picture is shown, so it keeps whether that picture has the hint.
bool Shell::Shows() const {
    // Draw uses this answer for the same picture, and RepaintForOverlay later compares it with the
    // hint's present state.
    hintDrawn = HintShows();
    return hintDrawn || entry.has_value() || boxes.Shows() || !notices.Empty();
}

void Shell::Draw(FrameBuffer& picture) const {
    // Later items cover earlier ones, so notices end up above an open box.
    if (hintDrawn) {
        hint.Draw(picture, platform.Text());
    }
    if (entry) {
        entry->Draw(picture, platform.Text());
    }
    boxes.Draw(picture, platform.Text());
    notices.Draw(picture, platform.Text());
}

void Shell::Repaint() {
    // Cleared before painting, so a problem reported by the painting itself sets it again and gets
    // its own repaint.
    noticesChanged = false;
    if (watch) {
        PaintClient(watch->Watched(), *watchPlatform);
        return;
    }
    if (!entry) {
        PaintClient(game, platform);
        return;
    }
    // The game's last picture, as the dialog leaves it behind.
    screen.Present(platform.BackBuffer());
}

void Shell::RepaintForOverlay() {
    // The hint can come or go without a repaint, for instance when a game ends, so what was drawn
    // last is compared with what should show now.
    if (noticesChanged || hintDrawn != HintShows()) {
        Repaint();
    }
}

void Shell::ReportClientSize(int32_t width, int32_t height) {
    ClientResized(game, width, height);
    Tell("size " + std::to_string(width) + " " + std::to_string(height));
}

// Wider than Waiting: an open box also stops ticks and test lines, though the game is not stopped
// midway and HoldBack keeps nothing for it.
bool Shell::Holding() const {
    return Waiting() || boxes.Open();
}

void Shell::Hold() {
    // Only boxes stop the timer. It runs on through waits, which is why HoldBack has to deal with
    // ticks.
    timer.Stop();
}

// The game goes on: the timer again, and what waited.
void Shell::Release() {
    // Not started under a test, which gives its own ticks, nor when the program is already ending.
    if (!control && running) {
        timer.Start();
    }
    GoOn();
}

void Shell::Tell(const std::string& line) {
    if (control) {
        control->Tell(line);
    }
}

} // namespace glomper::desktop
