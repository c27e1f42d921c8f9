// bare-sdl-window [WIDTH HEIGHT]: the floor the desktop program's budgets are measured against.
// Any SDL program that shows a 400 by 420 picture sharp in a resizable window must at least, a
// tick: hand the new picture to a streaming texture (SDL_UpdateTexture), copy it scaled by the
// largest whole factor that fits, centred (SDL_RenderCopy), and present (SDL_RenderPresent).
// This does exactly that with the program's own 120 ms timer, window flags, scaling hint and
// renderer choice, and nothing else: no game, no drawing of the picture, no sound. It says
// "ready" on standard output once its first picture shows.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/gfx/back_buffer.h"
#include "desktop/layout.h"
#include "desktop/tick_timer.h"

namespace {

void Present(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<uint32_t>& picture) {
    SDL_UpdateTexture(texture, nullptr, picture.data(),
                      glomper::BACK_BUFFER_WIDTH * static_cast<int>(sizeof(uint32_t)));
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const glomper::desktop::PictureRect place = glomper::desktop::FitWholeFactor(
        width, height, glomper::BACK_BUFFER_WIDTH, glomper::BACK_BUFFER_HEIGHT);
    const SDL_Rect target{place.x, place.y, place.width, place.height};
    // Black around the picture only where it does not cover the window, as the program does.
    if (place.x > 0 || place.y > 0) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
}

} // namespace

int main(int argc, char** argv) {
    const int width = argc == 3 ? std::atoi(argv[1]) : 2 * glomper::BACK_BUFFER_WIDTH;
    const int height = argc == 3 ? std::atoi(argv[2]) : 2 * glomper::BACK_BUFFER_HEIGHT;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "bare-sdl-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* texture =
        renderer != nullptr
            ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                glomper::BACK_BUFFER_WIDTH, glomper::BACK_BUFFER_HEIGHT)
            : nullptr;
    if (texture == nullptr) {
        std::fprintf(stderr, "bare-sdl-window: %s\n", SDL_GetError());
        return 1;
    }
    // What the picture shows costs SDL nothing more or less; an opaque black one.
    const std::vector<uint32_t> picture(
        static_cast<size_t>(glomper::BACK_BUFFER_WIDTH * glomper::BACK_BUFFER_HEIGHT), 0xFF000000u);
    SDL_ShowWindow(window);
    Present(renderer, texture, picture);
    std::printf("ready\n");
    std::fflush(stdout);
    const Uint32 tickEvent = SDL_RegisterEvents(1);
    glomper::desktop::TickTimer timer(tickEvent);
    timer.Start();
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
        if (event.type == tickEvent) {
            timer.Taken();
            Present(renderer, texture, picture);
        }
    }
    SDL_Quit();
    return 0;
}
