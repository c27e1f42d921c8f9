#pragma once

#include <SDL.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/flow/wait.h"
#include "core/game.h"
#include "desktop/actions.h"
#include "desktop/audio.h"
#include "desktop/controllers.h"
#include "desktop/desktop_platform.h"
#include "desktop/event_types.h"
#include "desktop/folders.h"
#include "desktop/game_clock.h"
#include "desktop/info_boxes.h"
#include "desktop/kept_game.h"
#include "desktop/key_map.h"
#include "desktop/layout.h"
#include "desktop/name_entry.h"
#include "desktop/notices.h"
#include "desktop/options.h"
#include "desktop/screen.h"
#include "desktop/screen_saver.h"
#include "desktop/settings_file.h"
#include "desktop/start_hint.h"
#include "desktop/test_control.h"
#include "desktop/test_pad.h"
#include "desktop/tick_timer.h"
#include "desktop/wait_timer.h"
#include "front/watch.h"

namespace glomper::desktop {

// The program's one game and its window: SDL's events translated into the core's entry points,
// as the Windows window procedure translates its messages. One event loop does it all: what the
// game waits for (a time, a sound, a name) is an event to come, and the name entry a state of
// the loop.
class Shell final : Overlay {
  public:
    // The command line's options win over the settings for the run; what the player changes
    // is kept in the settings file.
    Shell(const Options& options, SettingsFile& settingsFile, const Settings& settings);
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;
    ~Shell();

    // Shows the window and runs until it is closed; returns the exit code.
    int Run();

  private:
    void Dispatch(const SDL_Event& event);
    // A replay watched in the window (watching.cpp): from a file, its keys, its end.
    void StartWatching(const std::string& path);
    void StartWatching(Replay replay);
    // Between games a digit key watches that row of the table (0 the tenth) when it has a
    // replay, Ctrl with it saves that replay as a file, and Ctrl+S the last game's.
    bool ReplayKey(const SDL_Event& event);
    // The replay of a row of the table, when it has one.
    std::optional<Replay> RowReplay(int32_t row);
    // A replay written to a file of its own in the data folder, the player told where.
    void SaveReplayFile(const Replay& replay);
    bool DispatchToWatch(const SDL_Event& event);
    void WatchPeriod();
    void StopWatching();
    void ShowWatchStatus();
    void ApplyVolumes();
    // Keeps an event that must wait its turn, as a message waits in a Windows program's queue
    // while the program is busy: true when it was kept.
    bool HoldBack(const SDL_Event& event);
    // Takes an event while the name entry is open; false for one the window handles as ever.
    bool DispatchToEntry(const SDL_Event& event);
    // Settles what the game waits for as far as it can at once; a wait that takes time is left
    // for its event, and a name for the entry.
    void Settle(Wait next);
    // The wait is over: the test's ticks that were left, then what was held back.
    void GoOn();
    void RunTicksLeft();
    void OpenEntry(std::string_view shown);
    void CloseEntry();
    void OnWindowEvent(const SDL_WindowEvent& event);
    void OnControlLine(const std::string& line);
    void Do(const Action& action);
    void ChangeSound(const Action& action);
    void ShowNotice(NoticeKind kind, std::string text, uint32_t ms);
    bool Shows() const override;
    void Draw(FrameBuffer& picture) const override;
    void Repaint();
    // Shows a notice that came or went, or the hint, since the last picture: a core call may
    // draw while a game starts or ends.
    void RepaintForOverlay();
    void ReportClientSize(int32_t width, int32_t height);
    void Tell(const std::string& line);
    void QuitFromEntry();
    bool Waiting() const { return wait.kind != WAIT_NONE; }
    // Between games, with nothing over the picture: how to start shows.
    bool HintShows() const;
    void OnClick(const SDL_MouseButtonEvent& click);
    // The game waits or a box is open: the game takes no ticks.
    bool Holding() const;
    void Hold();
    void Release();

    EventTypes events;
    std::unique_ptr<TestControl> control;
    GameClock clock;
    ScoreFolder scoreFolder;
    SettingsFile& settingsFile;
    Settings settings;
    KeyMap keys;
    StartHint hint;
    // Where the window opened; its scale goes into the settings once the player changes it.
    WindowPlace firstPlace;
    Screen screen;
    Audio audio;
    InfoBoxes boxes;
    DesktopPlatform platform;
    KeptGame keptGame;
    Game game;
    TickTimer timer;
    WaitTimer waitTimer;
    // What the game waits for; its length once it is under way in real time.
    Wait wait;
    uint32_t waitMs = 0;
    Controllers controllers;
    TestPad testPad;
    Notices notices;
    bool noticesChanged = false;
    // Whether the last picture shown has the hint over it.
    mutable bool hintDrawn = false;
    ScreenSaverHold screenSaver;
    bool running = true;
    // The replay being watched, on a machine of its own that draws its own picture, while the
    // program's game stands still.
    std::unique_ptr<DesktopPlatform> watchPlatform;
    std::unique_ptr<Watch> watch;
    // The options' replay file, watched once the window is there.
    std::string replayFile;
    // The name being typed while the entry is open.
    std::optional<NameEntry> entry;
    // The ticks of the test's last line still to run once the game has done waiting, and how
    // many it asked for.
    int32_t ticksLeft = 0;
    std::optional<int32_t> ticksAsked;
    // What came while the game waited or a box was open, in order, and whether a tick of the
    // timer waits behind it (the timer sends no other until it is taken).
    std::deque<SDL_Event> held;
    bool tickHeld = false;
};

} // namespace glomper::desktop
