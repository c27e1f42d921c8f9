// bare-sdl-window [WIDTH HEIGHT]: the floor the desktop program's budgets are measured against.
// An SDL window of the program's kind with the program's own 120 ms timer and one present a
// tick, and nothing else. It says "ready" on standard output once its first picture shows.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "desktop/tick_timer.h"

namespace {

void Present(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

} // namespace

int main(int argc, char** argv) {
    const int width = argc == 3 ? std::atoi(argv[1]) : 800;
    const int height = argc == 3 ? std::atoi(argv[2]) : 840;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "bare-sdl-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "bare-sdl-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_ShowWindow(window);
    Present(renderer);
    std::printf("ready\n");
    std::fflush(stdout);
    const Uint32 tickEvent = SDL_RegisterEvents(1);
    glomper::desktop::TickTimer timer(tickEvent);
    timer.Start();
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
        if (event.type == tickEvent) {
            timer.Taken();
            Present(renderer);
        }
    }
    SDL_Quit();
    return 0;
}
