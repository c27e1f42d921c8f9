#include "ball.h"

#include <algorithm>

std::uint8_t BallColour(const Ellipse& ball, BallColours colours, int x, int y) {
    const int shift = ball.radiusX / 8 + 1;
    const Ellipse lit{ball.centreX - shift, ball.centreY - shift, ball.radiusX, ball.radiusY};
    // The gleam is round and centred on a pixel corner, so that even a small one is a neat spot.
    const int gleamRadius = std::max(2, ball.radiusX / 4);
    const Ellipse gleam{(ball.centreX - ball.radiusX / 2) & ~1,
                        (ball.centreY - ball.radiusY / 2) & ~1, gleamRadius, gleamRadius};
    if (Contains(gleam, x, y)) {
        return colours.gleam;
    }
    return Contains(lit, x, y) ? colours.body : colours.shade;
}

void FillBall(Canvas& canvas, const Ellipse& ball, BallColours colours) {
    ForEachPixelIn(ball,
                   [&](int x, int y) { PutPixel(canvas, x, y, BallColour(ball, colours, x, y)); });
}
