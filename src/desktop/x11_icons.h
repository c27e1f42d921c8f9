#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace glomper::desktop {

// The window's icon at several whole scales of `pixels` (`size` by `size`, RGBA32 as the
// picture has them), so that a window manager or task bar shows it sharp at the size it wants:
// SDL gives an X11 window one size only. Nothing on any other video driver.
void SetX11Icons(SDL_Window* window, const std::vector<uint32_t>& pixels, int32_t size);

} // namespace glomper::desktop
