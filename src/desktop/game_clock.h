#pragma once

#include <cstdint>
#include <optional>

namespace glomper::desktop {

// The game's millisecond tick count. Normally the machine's monotonic clock, which counts from
// its start like the Windows tick count; under test control a virtual clock that moves only
// with the ticks run and the time slept, as glomper-replay's does.
class GameClock {
  public:
    // A clock that starts at `virtualStart` and moves only when told, or the machine's.
    explicit GameClock(std::optional<uint32_t> virtualStart);

    uint32_t Now() const;
    // Holds the thread for `ms`; the virtual clock moves on by as much.
    void Sleep(uint32_t ms);
    // The virtual clock moves on by a tick's period before each tick.
    void AdvanceForTick();
    bool IsVirtual() const { return virtualNow.has_value(); }

  private:
    std::optional<uint32_t> virtualNow;
};

} // namespace glomper::desktop
