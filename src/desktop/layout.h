#pragma once

#include <cstdint>

namespace glomper::desktop {

struct PictureRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// A point of the picture, in its pixels.
struct PicturePoint {
    int32_t x = 0;
    int32_t y = 0;
};

bool Inside(const PictureRect& rect, PicturePoint point);

// Where a picture goes in an output: scaled by the largest whole factor that fits (at least 1),
// centred, so every picture pixel becomes a sharp square of output pixels.
PictureRect FitWholeFactor(int32_t outputWidth, int32_t outputHeight, int32_t pictureWidth,
                           int32_t pictureHeight);

// The room a window manager's title bar and frame may take around the window, in each
// direction: they are unknown until the window shows, so a window is made to fit with this much
// to spare.
constexpr int32_t FRAME_ROOM = 64;

// The window's first scale and where it opens in the usable area of the display.
struct WindowPlace {
    int32_t scale = 1;
    // The scale asked for did not fit and was made smaller.
    bool reduced = false;
    PictureRect rect;
};

// The largest whole scale at which the window with its frame fits the usable area, or the one
// asked for (`wanted` above 0) when that fits; centred in the usable area, its top low enough
// for a title bar.
WindowPlace PlaceWindow(int32_t wanted, const PictureRect& usable, int32_t pictureWidth,
                        int32_t pictureHeight);

} // namespace glomper::desktop
