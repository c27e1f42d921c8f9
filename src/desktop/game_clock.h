#pragma once

#include <cstdint>
#include <optional>

namespace glomper::desktop {

// The game's millisecond tick count. Normally the machine's monotonic clock, which counts from
// its start like the Windows tick count; under test control a virtual clock that moves only
// with the ticks run and the time slept, as glomper-replay's does, and a sleep holds the thread
// only when asked to.
class GameClock {
  public:
    // A clock that starts at `virtualStart` and moves only when told, or the machine's.
    explicit GameClock(std::optional<uint32_t> virtualStart);

    uint32_t Now() const;
    // Holds the thread for `ms`; the virtual clock moves on by as much.
    void Sleep(uint32_t ms);
    // Whether a sleep on the virtual clock holds the thread too (at first it does not).
    void HoldInRealTime(bool real) { realHold = real; }
    // The virtual clock moves on by a tick's period before each tick.
    void AdvanceForTick();
    bool IsVirtual() const { return virtualNow.has_value(); }

  private:
    std::optional<uint32_t> virtualNow;
    bool realHold = false;
};

} // namespace glomper::desktop
