#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>

namespace glomper::desktop {

// The game timer: a tick event every tick period, and never more than one waiting, so that a
// tick that blocks delays the next instead of piling ticks up, as with the Windows timer.
class TickTimer {
  public:
    explicit TickTimer(uint32_t tickEvent) : tickEvent(tickEvent) {}
    TickTimer(const TickTimer&) = delete;
    TickTimer& operator=(const TickTimer&) = delete;
    ~TickTimer() { Stop(); }

    void Start();
    // Stops the timer and drops a tick still waiting.
    void Stop();
    // The waiting tick is being handled: the next may come.
    void Taken() { waiting = false; }

  private:
    static Uint32 Fire(Uint32 interval, void* self);

    uint32_t tickEvent;
    SDL_TimerID timer = 0;
    std::atomic<bool> waiting{false};
};

} // namespace glomper::desktop
