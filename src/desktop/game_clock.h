#pragma once

#include <cstdint>
#include <optional>

namespace glomper::desktop {

// The game's millisecond tick count. Normally the machine's monotonic clock, which counts from
// its start like the Windows tick count; under test control a virtual clock that moves only
// with the ticks run and the time waited, as glomper-replay's does, and a wait takes its real
// time only when asked to.
class GameClock {
  public:
    // A clock that starts at `virtualStart` and moves only when told, or the machine's.
    explicit GameClock(std::optional<uint32_t> virtualStart);

    uint32_t Now() const;
    // Whether what the game waits for takes its real time: always on the machine's clock, on
    // the virtual clock only when asked to (at first it does not).
    bool WaitsInRealTime() const { return !virtualNow || realHold; }
    void HoldInRealTime(bool real) { realHold = real; }
    // A wait of `ms` is over: the virtual clock moves on by as much.
    void Waited(uint32_t ms);
    // The virtual clock moves on by a tick's period before each tick.
    void AdvanceForTick();
    bool IsVirtual() const { return virtualNow.has_value(); }
    // From now on the clock reads on from `now`, as a kept game's clock did when it was kept.
    void GoOnFrom(uint32_t now);

  private:
    std::optional<uint32_t> virtualNow;
    // Added to the machine's count, wrapping.
    uint32_t offset = 0;
    bool realHold = false;
};

} // namespace glomper::desktop
