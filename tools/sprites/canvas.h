#pragma once

#include <cstdint>
#include <vector>

// A picture of palette indices, row 0 at the top.
struct Canvas {
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
};

Canvas MakeCanvas(int width, int height, std::uint8_t colour);

std::uint8_t PixelAt(const Canvas& canvas, int x, int y);

// Pixels outside the canvas are ignored, so shapes may overhang its edges.
void PutPixel(Canvas& canvas, int x, int y, std::uint8_t colour);

void FillRect(Canvas& canvas, int left, int top, int width, int height, std::uint8_t colour);

// Shapes are measured in half pixels, so that a centre can sit on a pixel corner as well as on a
// pixel centre: pixel (x, y) has its centre at (2x + 1, 2y + 1). All tests are integer.
constexpr int HalfCentre(int pixel) {
    return 2 * pixel + 1;
}

struct Ellipse {
    int centreX;
    int centreY;
    int radiusX;
    int radiusY;
};

bool Contains(const Ellipse& ellipse, int x, int y);

// Calls visit(x, y) for every pixel whose centre lies within the ellipse.
template <typename Visit> void ForEachPixelIn(const Ellipse& ellipse, Visit visit) {
    for (int y = (ellipse.centreY - ellipse.radiusY) / 2 - 1;
         y <= (ellipse.centreY + ellipse.radiusY) / 2 + 1; ++y) {
        for (int x = (ellipse.centreX - ellipse.radiusX) / 2 - 1;
             x <= (ellipse.centreX + ellipse.radiusX) / 2 + 1; ++x) {
            if (Contains(ellipse, x, y)) {
                visit(x, y);
            }
        }
    }
}

void FillEllipse(Canvas& canvas, const Ellipse& ellipse, std::uint8_t colour);
