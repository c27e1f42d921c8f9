#pragma once

#include <cstdint>

#include "core/platform.h"

namespace glomper {

// The back buffer the game draws its picture into, the client area it is shown on, and the
// banners drawn over the playfield.
constexpr int32_t BACK_BUFFER_WIDTH = 400;
constexpr int32_t BACK_BUFFER_HEIGHT = 420;
constexpr int32_t STATUS_STRIP_TOP = 400;

// The window's client area in pixels, written on every resize.
struct ClientSize {
    int32_t width = BACK_BUFFER_WIDTH;
    int32_t height = BACK_BUFFER_HEIGHT;
};

// Shows the whole back buffer stretched onto the whole client area (or blackness).
void Present(Platform& platform, const ClientSize& clientSize, RasterOp op);

void ClearBackBuffer(Platform& platform);

// Tiles e + topBase over e + bottomBase at x = 120 + 20 e, rows y 200 and 220, for e in
// [first, end).
void DrawBanner(Platform& platform, int32_t first, int32_t end, int32_t topBase,
                int32_t bottomBase);

void DrawPausedBanner(Platform& platform);
void DrawGameOverBanner(Platform& platform);

} // namespace glomper
