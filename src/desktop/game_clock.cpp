#include "desktop/game_clock.h"

#include <SDL.h>

#include "core/entry_points.h"

namespace glomper::desktop {

GameClock::GameClock(std::optional<uint32_t> virtualStart) : virtualNow(virtualStart) {}

uint32_t GameClock::Now() const {
    if (virtualNow) {
        return *virtualNow;
    }
    // Milliseconds of the performance counter, which runs from the machine's start; the
    // unsigned value wraps as the game expects.
    const uint64_t perMs = SDL_GetPerformanceFrequency() / 1000;
    return static_cast<uint32_t>(SDL_GetPerformanceCounter() / perMs) + offset;
}

void GameClock::GoOnFrom(uint32_t now) {
    if (virtualNow) {
        *virtualNow = now;
    } else {
        offset += now - Now();
    }
}

void GameClock::Waited(uint32_t ms) {
    if (virtualNow) {
        *virtualNow += ms;
    }
}

void GameClock::AdvanceForTick() {
    if (virtualNow) {
        *virtualNow += TICK_PERIOD_MS;
    }
}

} // namespace glomper::desktop
