/*
 * Posts tick events from SDL's timer callback, with the atomic flag shared between the callback
 * and the event handler: set before a post, cleared by Taken or Stop.
 */
#include "desktop/tick_timer.h"

#include "core/entry_points.h"

namespace glomper::desktop {

void TickTimer::Start() {
    if (timer == 0) {
        timer = SDL_AddTimer(TICK_PERIOD_MS, Fire, this);
    }
}

void TickTimer::Stop() {
    if (timer != 0) {
        SDL_RemoveTimer(timer);
        timer = 0;
    }
    SDL_FlushEvent(tickEvent);
    waiting = false;
}

Uint32 TickTimer::Fire(Uint32 interval, void* self) {
    auto* timer = static_cast<TickTimer*>(self);
    if (!timer->waiting.exchange(true)) {
        SDL_Event event{};
        event.type = timer->tickEvent;
        SDL_PushEvent(&event);
    }
    // Returning the interval keeps the timer repeating; 0 would cancel it.
    return interval;
}

} // namespace glomper::desktop
