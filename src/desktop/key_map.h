#pragma once

#include <SDL.h>

#include "desktop/actions.h"

namespace glomper::desktop {

// A key going down: the keys of the menu's commands and fullscreen, or any other key as the
// virtual-key code the Windows program would see (auto-repeats included). Keys held with Alt
// are the menu's on Windows and reach no game; a command key's auto-repeat does nothing.
Action KeyAction(SDL_Keycode key, uint16_t modifiers, bool repeat);

} // namespace glomper::desktop
