#pragma once

#include "canvas.h"

enum Facing { FACING_LEFT, FACING_RIGHT, FACING_UP, FACING_DOWN };

// How far the mouth is open: its edges rise `rise` half pixels for every `run` half pixels out
// from the centre; a run of 0 opens the whole forward half. Rise 0 is the closed mouth, a dark
// line from the centre to the edge.
struct Mouth {
    int rise;
    int run;
};

inline constexpr Mouth MOUTH_CLOSED{0, 1};
inline constexpr Mouth MOUTH_HALF{1, 2};
inline constexpr Mouth MOUTH_WIDE{1, 1};

// The round player filling a size by size square whose top-left pixel is (left, top).
void DrawPlayer(Canvas& canvas, int left, int top, int size, Facing facing, Mouth mouth);

// The player tiles: three mouth frames for each of the four facings, and the death frames
// ending in the word POP.
void DrawPlayerTiles(Canvas& sheet);
