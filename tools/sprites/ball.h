#pragma once

#include "canvas.h"

#include <cstdint>

struct BallColours {
    std::uint8_t body;
    std::uint8_t shade;
    std::uint8_t gleam;
};

// Colour of pixel (x, y) of a round ball lit from the top left: a darker crescent on the lower
// right and a gleam up and to the left of the centre.
std::uint8_t BallColour(const Ellipse& ball, BallColours colours, int x, int y);

void FillBall(Canvas& canvas, const Ellipse& ball, BallColours colours);
