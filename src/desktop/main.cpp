// glomper: the game in a window of its own on SDL2.
#include <SDL.h>

#include <cstdio>

#include "desktop/options.h"
#include "desktop/shell.h"

using namespace glomper::desktop;

namespace {

constexpr int EXIT_USAGE = 2;

// The shell lives inside the try block, so its destructor has run by the time SDL_Quit is reached,
// whether the game ended by itself or by one of these exceptions.
int RunGame(const Options& options) {
    // Only the window's own close button ends the game; signals still arrive as a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SDL holds the screen saver off by default; this leaves it to the desktop.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "glomper: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    int code = 0;
    try {
        Shell shell(options);
        code = shell.Run();
    } catch (const ScreenError& error) {
        std::fprintf(stderr, "glomper: %s\n", error.what());
        code = 1;
    } catch (const QuitRequested&) {
        // Thrown when a quit arrives during the name entry; it is an ordinary end, so the exit
        // code is 0.
        code = 0;
    }
    SDL_Quit();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    // The program's own name is left out, so the parser's first argument is argv[1].
    const std::optional<Options> options =
        ParseOptions(std::span<const char* const>(argv + 1, static_cast<size_t>(argc - 1)), error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return EXIT_USAGE;
    }
    if (options->help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("glomper %s\n", GLOMPER_VERSION);
        return 0;
    }
    return RunGame(*options);
}
