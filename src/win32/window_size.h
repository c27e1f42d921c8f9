#pragma once

#include <windows.h>

#include "core/gfx/presentation.h"

namespace glomper::win32 {

// The outer size for a client area, with a caption and a one-line menu bar, from the frame
// metrics. Real frames may differ from it by a few pixels.
SIZE OuterWindowSize(const ClientSize& client);

// Resizes the window, keeping its position, until its client area is the given size (a copy:
// the resize itself writes the game's client size).
void FitClientArea(HWND window, ClientSize client);

} // namespace glomper::win32
