/*
 * Calls SDL only when the hold changes, so that Ticked can run every tick cheaply.
 */
#include "desktop/screen_saver.h"

#include <SDL.h>

namespace glomper::desktop {

void ScreenSaverHold::Set(bool hold) {
    if (hold == held) {
        return;
    }
    held = hold;
    if (held) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

} // namespace glomper::desktop
