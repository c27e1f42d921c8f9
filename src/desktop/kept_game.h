#pragma once

#include <functional>
#include <string>

#include "core/game.h"
#include "core/platform.h"
#include "desktop/game_clock.h"

namespace glomper::desktop {

// The game in progress, kept in its file beside the table when the program ends (closed, quit,
// a signal, the session's end) and taken up at the next start.
class KeptGame {
  public:
    // `path` is empty when there is no folder to keep it in.
    explicit KeptGame(std::string path) : path(std::move(path)) {}

    // Takes up the game kept last, if there is one, with the clock going on from where it was.
    // One that cannot be taken is set aside under a name that says so and told of; the game
    // starts afresh.
    void TakeUp(Game& game, Platform& platform, GameClock& clock,
                const std::function<void(const std::string&)>& tell) const;
    // Keeps the game in progress, or removes what was kept when none is.
    void Keep(const Game& game, uint32_t clock,
              const std::function<void(const std::string&)>& tell) const;

  private:
    std::string path;
};

} // namespace glomper::desktop
