// bare-sdl-window: the floor the desktop program's budgets are measured against. Any SDL program
// that shows a 400 by 420 picture sharp in a resizable window must at least, a tick: hand the new
// picture to a streaming texture, copy it scaled by the largest whole factor that fits, centred,
// and present. This is the program's own window doing exactly that on the program's own 120 ms
// timer, and nothing else: no game, no drawing of the picture, no sound. It says "ready" on
// standard output once its first picture shows.
#include <SDL.h>

#include <cstdio>

#include "core/gfx/presentation.h"
#include "desktop/screen.h"
#include "desktop/tick_timer.h"

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "bare-sdl-window: %s\n", SDL_GetError());
        return 1;
    }
    try {
        glomper::desktop::Screen screen(
            "bare", glomper::BACK_BUFFER_WIDTH, glomper::BACK_BUFFER_HEIGHT,
            {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 2 * glomper::BACK_BUFFER_WIDTH,
             2 * glomper::BACK_BUFFER_HEIGHT},
            false);
        // What the picture shows costs SDL nothing more or less: a black one.
        const glomper::FrameBuffer picture =
            glomper::MakeFrameBuffer(glomper::BACK_BUFFER_WIDTH, glomper::BACK_BUFFER_HEIGHT);
        screen.ShowWindow();
        screen.Present(picture);
        std::printf("ready\n");
        std::fflush(stdout);
        const Uint32 tickEvent = SDL_RegisterEvents(1);
        glomper::desktop::TickTimer timer(tickEvent);
        timer.Start();
        SDL_Event event;
        while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
            if (event.type == tickEvent) {
                timer.Taken();
                screen.Present(picture);
            }
        }
    } catch (const glomper::desktop::ScreenError& error) {
        std::fprintf(stderr, "bare-sdl-window: %s\n", error.what());
        return 1;
    }
    SDL_Quit();
    return 0;
}
