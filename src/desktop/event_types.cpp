/*
 * Reserves seven consecutive SDL event numbers and hands them out in field order.
 */
#include "desktop/event_types.h"

#include <SDL.h>

namespace glomper::desktop {

EventTypes EventTypes::Register() {
    const uint32_t first = SDL_RegisterEvents(7);
    return {first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6};
}

} // namespace glomper::desktop
