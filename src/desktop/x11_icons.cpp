#include "desktop/x11_icons.h"

#include <SDL_syswm.h>

#include "render/frame_buffer.h"

namespace glomper::desktop {
namespace {

// The scales given besides the icon's own size: up to a large launcher's.
constexpr int32_t ICON_SCALES[] = {1, 2, 3, 4, 6, 8, 12};

} // namespace

void SetX11Icons(SDL_Window* window, const std::vector<uint32_t>& pixels, int32_t size) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    // _NET_WM_ICON: each image as its width, its height and its pixels, ARGB in a long each.
    std::vector<unsigned long> icons;
    for (const int32_t scale : ICON_SCALES) {
        const int32_t side = size * scale;
        icons.push_back(static_cast<unsigned long>(side));
        icons.push_back(static_cast<unsigned long>(side));
        for (int32_t row = 0; row < side; ++row) {
            for (int32_t column = 0; column < side; ++column) {
                const uint32_t pixel =
                    pixels[static_cast<size_t>((row / scale) * size + column / scale)];
                const uint32_t alpha = pixel != 0 ? 0xFF000000u : 0;
                icons.push_back(alpha | RgbOf(pixel));
            }
        }
    }
    Display* display = info.info.x11.display;
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    XChangeProperty(display, info.info.x11.window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(icons.data()),
                    static_cast<int>(icons.size()));
    XFlush(display);
}

} // namespace glomper::desktop
