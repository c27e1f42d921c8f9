#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/game.h"
#include "core/platform.h"
#include "core/replay/replay_player.h"

namespace glomper {

// The speeds a replay is watched at.
constexpr int32_t WATCH_SPEEDS[] = {1, 2, 4, 8};

// A replay watched in the window, in a game of its own beside the program's, which stands still
// meanwhile: each period of the timer plays a tick's worth of the replay's time at the speed
// chosen, what the game waited for counted as it was, until its end or until it is stopped.
class Watch {
  public:
    // `playEffect` plays an effect the game waits for and gives its length in ms.
    Watch(Replay replay, ClientSize window, Platform& machine,
          std::function<uint32_t(const char*)> playEffect);

    // One period of the timer: false once the replay is over.
    bool Period(Platform& machine);
    // Paused: the next tick and what comes before it.
    void Step(Platform& machine);
    void TogglePause() { paused = !paused; }
    void SetSpeed(int32_t times) { speed = times; }
    int32_t Speed() const { return speed; }
    bool Over() const;
    void Resized(ClientSize window) { player->windowSize = window; }
    // The strip's words: whose replay it is, its speed or pause, and the keys.
    std::string Status() const;
    Game& Watched() { return *game; }
    // What the watched game has reached so far, as a verification reports it at the end.
    ReplayOutcome Outcome() const { return Reached(*game, *player); }
    const Replay& Watching() const { return player->replay; }

  private:
    // Plays calls while the time left allows; a tick takes a period, a wait its length.
    void Play(Platform& machine, int64_t& budget, bool oneTick);

    std::unique_ptr<Game> game;
    std::unique_ptr<ReplayPlayer> player;
    std::function<uint32_t(const char*)> playEffect;
    int32_t speed = 1;
    bool paused = false;
    // What is left of the wait before the next Resume, once it has begun.
    int64_t waitLeft = 0;
    bool waitBegun = false;
};

} // namespace glomper
