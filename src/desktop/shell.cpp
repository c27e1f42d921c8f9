#include "desktop/shell.h"

#include "core/entry_points.h"
#include "core/gfx/back_buffer.h"
#include "core/gfx/tile_numbers.h"
#include "desktop/key_map.h"
#include "desktop/layout.h"
#include "desktop/name_overlay.h"
#include "resource.h"

namespace glomper::desktop {
namespace {

int32_t FirstScale(const Options& options) {
    SDL_Rect usable{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(0, &usable);
    return StartingScale(options.scale, usable.w, usable.h, BACK_BUFFER_WIDTH, BACK_BUFFER_HEIGHT);
}

std::optional<uint32_t> ClockStart(const TestControl* control) {
    if (control == nullptr) {
        return std::nullopt;
    }
    return TestControl::TEST_CLOCK_START;
}

} // namespace

Shell::Shell(const Options& options)
    : events(EventTypes::Register()), control(TestControl::FromEnvironment(events.controlLine)),
      clock(ClockStart(control.get())),
      screen(WINDOW_CAPTION, BACK_BUFFER_WIDTH, BACK_BUFFER_HEIGHT, FirstScale(options),
             options.fullscreen),
      audio(MediaFolder(), events.musicEnded), boxes(events.boxClosed),
      platform(clock, screen, audio, boxes, *this, scoreFolder.TablePath()), timer(events.tick) {
    // Text input is for the name entry only.
    SDL_StopTextInput();
}

Shell::~Shell() = default;

int Shell::Run() {
    // As on window creation, then the first size report, as WM_SIZE follows WM_CREATE.
    InitGame(game, platform);
    const OutputSize output = screen.Output();
    ReportClientSize(output.width, output.height);
    const TileSource icon = TileSourceOf(TILE_PLAYER_RIGHT);
    screen.SetIcon(platform.Atlas(), icon.x, icon.y, TILE_SIZE);
    screen.ShowWindow();
    Repaint();
    Tell("ready " + std::to_string(game.clientSize.width) + " " +
         std::to_string(game.clientSize.height) + " " + std::to_string(clock.Now()));
    audio.Open();
    if (!control) {
        timer.Start();
    }
    SDL_Event event;
    while (running && SDL_WaitEvent(&event) != 0) {
        Dispatch(event);
    }
    return 0;
}

void Shell::Dispatch(const SDL_Event& event) {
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
        // The window takes no keys while a box is open over it.
        if (!boxes.Open()) {
            Do(KeyAction(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0));
        }
        return;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION: {
        const Action action = controllers.Translate(event, GameInProgress(game));
        if (!boxes.Open()) {
            Do(action);
        }
        return;
    }
    default:
        break;
    }
    if (event.type == events.tick) {
        timer.Taken();
        GameTick(game, platform);
    } else if (event.type == events.musicEnded) {
        MusicEnded(game);
        Tell("music ended");
    } else if (event.type == events.boxClosed) {
        boxes.Closed();
    } else if (event.type == events.controlLine) {
        OnControlLine(TestControl::TakeLine(event));
    }
}

bool Shell::DispatchToEntry(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        throw QuitRequested{};
    case SDL_TEXTINPUT:
        entry->Type(event.text.text);
        Repaint();
        return true;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_BACKSPACE) {
            entry->Backspace();
            Repaint();
        } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
            entryDone = true;
        }
        // Escape, like every other key, leaves the entry open.
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION:
        return true;
    case SDL_WINDOWEVENT:
        // The window is the entry's owner now: closing it does nothing until OK.
        return event.window.event == SDL_WINDOWEVENT_CLOSE;
    default:
        break;
    }
    if (event.type == events.tick) {
        return true;
    }
    if (event.type == events.controlLine) {
        deferredLines.push_back(TestControl::TakeLine(event));
        return true;
    }
    return false;
}

void Shell::OnWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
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
        // The program's own boxes take the focus without deactivating it, as on Windows.
        if (!boxes.Open()) {
            ActivationChanged(game, 0);
            Tell("active 0");
        }
        break;
    default:
        break;
    }
}

void Shell::OnControlLine(const std::string& line) {
    const std::optional<int32_t> ticks = TestControl::TicksAsked(line);
    if (!ticks) {
        Tell("unknown " + line);
        return;
    }
    for (int32_t i = 0; i < *ticks; ++i) {
        clock.AdvanceForTick();
        GameTick(game, platform);
    }
    Tell("ticked " + std::to_string(*ticks));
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
        break;
    case ACTION_FULLSCREEN:
        screen.ToggleFullscreen();
        break;
    case ACTION_NONE:
        break;
    }
}

void Shell::Repaint() {
    if (!entry) {
        PaintClient(game, platform);
        return;
    }
    entryPicture = platform.BackBuffer();
    DrawNameOverlay(entryPicture, face, entry->Text());
    screen.Present(entryPicture);
}

void Shell::ReportClientSize(int32_t width, int32_t height) {
    ClientResized(game, width, height);
    Tell("size " + std::to_string(width) + " " + std::to_string(height));
}

// The entry runs its own loop, as the dialog's modal loop does, with the timer stopped.
std::string Shell::AskName(std::string_view shown) {
    timer.Stop();
    entry.emplace(shown);
    entryDone = false;
    SDL_StartTextInput();
    Repaint();
    Tell("entry open");
    SDL_Event event;
    while (!entryDone && SDL_WaitEvent(&event) != 0) {
        Dispatch(event);
    }
    SDL_StopTextInput();
    std::string typed = entry->Text();
    entry.reset();
    Tell("entry closed");
    for (std::string& line : deferredLines) {
        SDL_Event later{};
        later.type = events.controlLine;
        later.user.data1 = new std::string(std::move(line));
        SDL_PushEvent(&later);
    }
    deferredLines.clear();
    if (!control) {
        timer.Start();
    }
    return typed;
}

void Shell::Tell(const std::string& line) {
    if (control) {
        control->Tell(line);
    }
}

} // namespace glomper::desktop
