/*
 * Stores pixels row by row in one array and draws by setting them singly. Drawing goes through
 * PutPixel, which clips, so shapes need no clipping of their own.
 */
#include "canvas.h"

#include <cstddef>

namespace {

std::size_t Offset(const Canvas& canvas, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.width) +
           static_cast<std::size_t>(x);
}

bool Inside(const Canvas& canvas, int x, int y) {
    return x >= 0 && y >= 0 && x < canvas.width && y < canvas.height;
}

} // namespace

Canvas MakeCanvas(int width, int height, std::uint8_t colour) {
    return {width, height,
            std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), colour)};
}

// Unlike PutPixel this does not check bounds, so x and y must lie on the canvas.
std::uint8_t PixelAt(const Canvas& canvas, int x, int y) {
    return canvas.pixels[Offset(canvas, x, y)];
}

void PutPixel(Canvas& canvas, int x, int y, std::uint8_t colour) {
    if (Inside(canvas, x, y)) {
        canvas.pixels[Offset(canvas, x, y)] = colour;
    }
}

void FillRect(Canvas& canvas, int left, int top, int width, int height, std::uint8_t colour) {
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            PutPixel(canvas, x, y, colour);
        }
    }
}

bool Contains(const Ellipse& ellipse, int x, int y) {
    const std::int64_t dx = HalfCentre(x) - ellipse.centreX;
    const std::int64_t dy = HalfCentre(y) - ellipse.centreY;
    const std::int64_t rx = ellipse.radiusX;
    const std::int64_t ry = ellipse.radiusY;
    // The ellipse equation multiplied out to avoid division, in 64 bits because four lengths are
    // multiplied. With centre (4, 4) and both radii 4, pixel (1, 0) gives 160 <= 256 and is
    // inside; pixel (0, 0) gives 288 and is outside.
    return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
}

void FillEllipse(Canvas& canvas, const Ellipse& ellipse, std::uint8_t colour) {
    ForEachPixelIn(ellipse, [&](int x, int y) { PutPixel(canvas, x, y, colour); });
}
