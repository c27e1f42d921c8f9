#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "desktop/layout.h"
#include "render/frame_buffer.h"

namespace glomper::desktop {

// The window could not be made.
struct ScreenError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct OutputSize {
    int32_t width = 0;
    int32_t height = 0;
};

// What the window itself draws over the game's picture before it shows.
struct Overlay {
    virtual bool Shows() const = 0;
    virtual void Draw(FrameBuffer& picture) const = 0;

  protected:
    ~Overlay() = default;
};

// The game's window: a picture of the back buffer's size, shown scaled by the largest whole
// factor that fits and centred on black, sharp on high-DPI displays; resizable, and between
// windowed and desktop fullscreen on request.
class Screen {
  public:
    // A hidden window for a picture of the given size, placed at `windowed` unless fullscreen.
    Screen(const char* title, int32_t pictureWidth, int32_t pictureHeight,
           const PictureRect& windowed, bool fullscreen);
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    ~Screen();

    void ShowWindow();
    // Shows the picture, with the overlay over it while it shows anything.
    void Present(const FrameBuffer& picture);
    void SetOverlay(const Overlay* drawn) { overlay = drawn; }
    void PresentBlack();
    // The size of the drawing area in pixels.
    OutputSize Output() const;
    // The picture's pixel under a point of the window (as mouse events give it), or nothing
    // outside the picture.
    std::optional<PicturePoint> PicturePointAt(int32_t windowX, int32_t windowY) const;
    void ToggleFullscreen();
    bool Fullscreen() const;
    // The largest whole scale of the picture that the window has, or had before it went
    // fullscreen.
    int32_t WindowedScale() const;
    SDL_Window* Window() const { return window; }
    // The window's icon: `size` by `size` pixels of `picture` from (x, y), black transparent.
    void SetIcon(const FrameBuffer& picture, int32_t x, int32_t y, int32_t size);

  private:
    void Release();
    // The mouse pointer shows over a window, not over the game in fullscreen.
    void ShowCursorIfWindowed() const;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int32_t pictureWidth;
    int32_t pictureHeight;
    // The window's size before it went fullscreen.
    int windowedWidth;
    int windowedHeight;
    const Overlay* overlay = nullptr;
    FrameBuffer composed;
};

} // namespace glomper::desktop
