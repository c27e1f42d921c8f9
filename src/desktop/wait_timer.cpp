/*
 * Delivers one event when a time has passed, and clears an earlier timer and its queued event
 * before each new start.
 */
#include "desktop/wait_timer.h"

namespace glomper::desktop {

void WaitTimer::Start(uint32_t ms) {
    Stop();
    if (ms == 0) {
        Fire(0, this);
        return;
    }
    timer = SDL_AddTimer(ms, Fire, this);
}

void WaitTimer::Stop() {
    if (timer != 0) {
        SDL_RemoveTimer(timer);
        timer = 0;
    }
    // The timer may have fired already; its event, left in the queue, would end the next wait
    // early.
    SDL_FlushEvent(overEvent);
}

Uint32 WaitTimer::Fire(Uint32, void* self) {
    SDL_Event event{};
    event.type = static_cast<WaitTimer*>(self)->overEvent;
    SDL_PushEvent(&event);
    // Returning 0 tells SDL not to run the timer again.
    return 0;
}

} // namespace glomper::desktop
