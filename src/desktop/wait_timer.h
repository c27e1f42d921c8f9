#pragma once

#include <SDL.h>

#include <cstdint>

namespace glomper::desktop {

// The end of what the game waits for, in real time: one event after a given time.
class WaitTimer {
  public:
    explicit WaitTimer(uint32_t overEvent) : overEvent(overEvent) {}
    WaitTimer(const WaitTimer&) = delete;
    WaitTimer& operator=(const WaitTimer&) = delete;
    ~WaitTimer() { Stop(); }

    // The over event comes once, `ms` from now (at once for 0).
    void Start(uint32_t ms);
    // No over event comes any more.
    void Stop();

  private:
    static Uint32 Fire(Uint32 interval, void* self);

    uint32_t overEvent;
    SDL_TimerID timer = 0;
};

} // namespace glomper::desktop
