/*
 * Owns the SDL window, its renderer and a texture of the picture's size, and shows each picture
 * through them. The constructor leaves the window hidden until ShowWindow. Present uploads the
 * picture, with any overlay drawn on a copy, and scales it into the place FitWholeFactor gives;
 * PicturePointAt works back from that same place, so the two must keep using the same sizes. The
 * windowed size is remembered across fullscreen.
 */
#include "desktop/screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/layout.h"
#include "desktop/x11_icons.h"

namespace glomper::desktop {

Screen::Screen(const char* title, int32_t pictureWidth, int32_t pictureHeight,
               const PictureRect& windowed, bool fullscreen)
    : pictureWidth(pictureWidth), pictureHeight(pictureHeight), windowedWidth(windowed.width),
      windowedHeight(windowed.height) {
    // Whole-factor scaling with the nearest pixel keeps every pixel a sharp square.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window = SDL_CreateWindow(title, windowed.x, windowed.y, windowedWidth, windowedHeight, flags);
    if (window == nullptr) {
        throw ScreenError(std::string("cannot open a window: ") + SDL_GetError());
    }
    ShowCursorIfWindowed();
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer != nullptr) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                    pictureWidth, pictureHeight);
    }
    // One test covers both failures, since the texture stays null when there is no renderer.
    if (texture == nullptr) {
        // Copied before Release, whose SDL calls may change the last error. Release is called here
        // because the destructor does not run when a constructor throws.
        const std::string error = SDL_GetError();
        Release();
        throw ScreenError("cannot draw in the window: " + error);
    }
}

Screen::~Screen() {
    Release();
}

// Goes from the texture to the renderer to the window, each before what it was made from. Pointers
// are cleared, so a second call does nothing.
void Screen::Release() {
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
}

void Screen::ShowWindow() {
    SDL_ShowWindow(window);
    // SDL's X11 driver writes the window's size hints anew, without the minimum, when it places
    // the window on showing it: the window manager is told the minimum after that.
    SDL_SetWindowMinimumSize(window, pictureWidth, pictureHeight);
}

void Screen::Present(const FrameBuffer& picture) {
    // The upload below reads pictureHeight rows of pictureWidth pixels, which would run past the
    // end of a smaller picture.
    if (picture.width != pictureWidth || picture.height != pictureHeight) {
        return;
    }
    const FrameBuffer* shown = &picture;
    if (overlay != nullptr && overlay->Shows()) {
        // The overlay goes on a copy, as the caller's picture must stay unchanged. The copy is a
        // member so that its memory can serve the next frame. The overlay itself is not owned and
        // must live as long as it is set.
        composed = picture;
        overlay->Draw(composed);
        shown = &composed;
    }
    // The row length is in bytes: 400 pixels take 1600.
    SDL_UpdateTexture(texture, nullptr, shown->pixels.data(),
                      pictureWidth * static_cast<int>(sizeof(uint32_t)));
    const OutputSize output = Output();
    const PictureRect place =
        FitWholeFactor(output.width, output.height, pictureWidth, pictureHeight);
    const SDL_Rect target{place.x, place.y, place.width, place.height};
    // Black around the picture only where it does not cover the window.
    if (place.x > 0 || place.y > 0) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
}

void Screen::PresentBlack() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

OutputSize Screen::Output() const {
    OutputSize output;
    SDL_GetRendererOutputSize(renderer, &output.width, &output.height);
    return output;
}

std::optional<PicturePoint> Screen::PicturePointAt(int32_t windowX, int32_t windowY) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    const OutputSize output = Output();
    // A window without size has no picture under the point, and would divide by zero below.
    if (windowWidth <= 0 || windowHeight <= 0) {
        return std::nullopt;
    }
    // Window points to output pixels, which differ on a high-DPI display.
    const int32_t x = windowX * output.width / windowWidth;
    const int32_t y = windowY * output.height / windowHeight;
    const PictureRect place =
        FitWholeFactor(output.width, output.height, pictureWidth, pictureHeight);
    if (!Inside(place, {x, y})) {
        return std::nullopt;
    }
    // With a picture 400 wide shown 800 wide from x 100, the factor is 2, and output pixel 500 is
    // picture pixel 200.
    const int32_t factor = place.width / pictureWidth;
    return PicturePoint{(x - place.x) / factor, (y - place.y) / factor};
}

void Screen::ToggleFullscreen() {
    if (!Fullscreen()) {
        // Read before the switch, while it is still the size to come back to.
        SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window, 0);
        // Back to the size it had, which SDL does not restore by itself without a window
        // manager.
        SDL_SetWindowSize(window, windowedWidth, windowedHeight);
    }
    ShowCursorIfWindowed();
}

bool Screen::Fullscreen() const {
    // SDL's desktop fullscreen flag has more than one bit, one of them shared with plain
    // fullscreen, so all of them are compared.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

int32_t Screen::WindowedScale() const {
    int width = windowedWidth;
    int height = windowedHeight;
    if (!Fullscreen()) {
        SDL_GetWindowSize(window, &width, &height);
    }
    // The tighter side decides: a window of 1300 by 900 for a picture of 400 by 420 gives 3 and 2,
    // so 2. A window smaller than the picture still counts as 1.
    return std::max(1, std::min(width / pictureWidth, height / pictureHeight));
}

void Screen::ShowCursorIfWindowed() const {
    SDL_ShowCursor(Fullscreen() ? SDL_DISABLE : SDL_ENABLE);
}

void Screen::SetIcon(const FrameBuffer& picture, int32_t x, int32_t y, int32_t size) {
    std::vector<uint32_t> pixels;
    for (int32_t row = y; row < y + size; ++row) {
        for (int32_t column = x; column < x + size; ++column) {
            // Pixels past the right or bottom edge become clear; x and y must not be negative.
            const bool inside = row < picture.height && column < picture.width;
            const uint32_t pixel =
                inside ? picture.pixels[static_cast<size_t>(row * picture.width + column)] : 0;
            // Black becomes clear.
            pixels.push_back(RgbOf(pixel) != 0 ? pixel : 0);
        }
    }
    // The surface borrows `pixels` without copying, so the vector must outlive it. SDL keeps its
    // own copy of the icon, so the surface can be freed at once.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), size, size, 32, size * static_cast<int>(sizeof(uint32_t)),
        SDL_PIXELFORMAT_RGBA32);
    if (icon != nullptr) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    SetX11Icons(window, pixels, size);
}

} // namespace glomper::desktop
