#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "desktop/actions.h"
#include "desktop/audio.h"
#include "desktop/controllers.h"
#include "desktop/desktop_platform.h"
#include "desktop/event_types.h"
#include "desktop/folders.h"
#include "desktop/game_clock.h"
#include "desktop/info_boxes.h"
#include "desktop/key_map.h"
#include "desktop/layout.h"
#include "desktop/name_entry.h"
#include "desktop/notices.h"
#include "desktop/options.h"
#include "desktop/screen.h"
#include "desktop/screen_saver.h"
#include "desktop/settings_file.h"
#include "desktop/test_control.h"
#include "desktop/test_pad.h"
#include "desktop/tick_timer.h"

namespace glomper::desktop {

// The program's one game and its window: SDL's events translated into the core's entry points,
// as the Windows window procedure translates its messages.
class Shell final : NameAsker, Overlay {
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
    // Takes an event while the name entry is open; false for one the window handles as ever.
    bool DispatchToEntry(const SDL_Event& event);
    void OnWindowEvent(const SDL_WindowEvent& event);
    void OnControlLine(const std::string& line);
    void Do(const Action& action);
    void ChangeSound(const Action& action);
    void ShowNotice(NoticeKind kind, std::string text, uint32_t ms);
    bool Shows() const override;
    void Draw(FrameBuffer& picture) const override;
    void Repaint();
    // Shows a notice that came or went since the last picture.
    void RepaintForNotices();
    void ReportClientSize(int32_t width, int32_t height);
    std::string AskName(std::string_view shown) override;
    void Tell(const std::string& line);
    void QuitFromEntry();
    // The name entry or a box is open: the game takes no ticks.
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
    // Where the window opened; its scale goes into the settings once the player changes it.
    WindowPlace firstPlace;
    Screen screen;
    Audio audio;
    InfoBoxes boxes;
    DesktopPlatform platform;
    Game game;
    TickTimer timer;
    Controllers controllers;
    TestPad testPad;
    Notices notices;
    bool noticesChanged = false;
    ScreenSaverHold screenSaver;
    bool running = true;
    // The name being typed while the entry is open, and the picture it is drawn on.
    std::optional<NameEntry> entry;
    bool entryDone = false;
    // The test's lines that came while the game was held.
    std::vector<std::string> deferredLines;
};

} // namespace glomper::desktop
