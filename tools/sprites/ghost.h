#pragma once

#include "canvas.h"
#include "palette.h"

#include <cstdint>

// Proportions of a ghost in its square box; lengths in half pixels unless named in pixels.
struct GhostLayout {
    int sizePixels;
    int feet;
    int footPixels;
    int shadePixels;
    int eyeSpread;
    int eyeHeight;
    int eyeRadiusX;
    int eyeRadiusY;
    int pupilShiftX;
    int pupilShiftY;
    int pupilRadius;
};

// The maze ghost, 16 pixels square, and the large portrait, 36 pixels square.
inline constexpr GhostLayout GHOST_SMALL{16, 4, 3, 1, 6, 12, 4, 6, -2, 2, 2};
inline constexpr GhostLayout GHOST_LARGE{36, 3, 6, 2, 14, 28, 9, 12, -4, 4, 5};

struct GhostColours {
    std::uint8_t body;
    std::uint8_t shade;
};

inline constexpr GhostColours GHOST_RED{PAL_RED, PAL_RED_SHADE};
inline constexpr GhostColours GHOST_GOLD{PAL_GOLD, PAL_GOLD_SHADE};
inline constexpr GhostColours GHOST_CYAN{PAL_CYAN, PAL_CYAN_SHADE};

// A ghost whose box has its top-left pixel at (left, top), with grey eyes and blue pupils.
void DrawGhost(Canvas& canvas, int left, int top, const GhostLayout& layout, GhostColours colours);

// The frightened ghost: dark blue, with small pale eyes and a wavering mouth.
void DrawFrightenedGhost(Canvas& canvas, int left, int top, const GhostLayout& layout);

// The three small ghosts, the frightened one and the three two-by-two tile portraits.
void DrawGhostTiles(Canvas& sheet);
