// glomper: the game in a window of its own on SDL2.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "desktop/options.h"
#include "desktop/settings_file.h"
#include "desktop/shell.h"
#include "front/box_texts.h"
#include "texts.h"

using namespace glomper::desktop;

namespace {

constexpr int EXIT_USAGE = 2;

// SDL falls back to these when no display opens; they show nothing, so the program takes them
// only when the user names one in SDL_VIDEODRIVER.
bool DrawsNowhere(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

const char* Named(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// The window's class on X11 and its app id on Wayland: the launcher entry's name, so that the
// desktop ties the running window to its entry, unless the user set them.
void NameWindowClass() {
    setenv("SDL_VIDEO_X11_WMCLASS", GLOMPER_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", GLOMPER_APP_ID, 0);
}

int RunGame(const Options& options, SettingsFile& settingsFile, const Settings& settings) {
    // Only the window's own close button ends the game; signals still arrive as a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    NameWindowClass();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "glomper: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (Named("SDL_VIDEODRIVER") == nullptr && DrawsNowhere(driver != nullptr ? driver : "")) {
        const char* display = Named("DISPLAY");
        const char* wayland = Named("WAYLAND_DISPLAY");
        std::fprintf(stderr,
                     "glomper: no display to show the game on (DISPLAY: %s, WAYLAND_DISPLAY: %s); "
                     "set SDL_VIDEODRIVER to choose a video driver by name\n",
                     display != nullptr ? display : "unset",
                     wayland != nullptr ? wayland : "unset");
        SDL_Quit();
        return 1;
    }
    int code = 0;
    try {
        Shell shell(options, settingsFile, settings);
        code = shell.Run();
    } catch (const ScreenError& error) {
        std::fprintf(stderr, "glomper: %s\n", error.what());
        code = 1;
    }
    SDL_Quit();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    // A file-size limit then fails the write, which is told, instead of ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    const std::optional<Options> options =
        ParseOptions(std::span<const char* const>(argv + 1, static_cast<size_t>(argc - 1)), error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return EXIT_USAGE;
    }
    if (options->version) {
        // The package's version, which the version box names, and the About box's.
        std::printf("glomper %s (%s)\n", GLOMPER_VERSION,
                    glomper::AboutHeading(TEXT_TARGET_DESKTOP).c_str());
        return 0;
    }
    SettingsFile settingsFile(SettingsFile::UsersFile());
    const Settings settings = settingsFile.Load();
    if (options->help) {
        std::fputs(UsageText(KeyMapOf(settings).Help(), settingsFile.Path().string()).c_str(),
                   stdout);
        return 0;
    }
    return RunGame(*options, settingsFile, settings);
}
