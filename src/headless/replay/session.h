#pragma once

#include "core/game.h"
#include "headless/headless_platform.h"

namespace glomper {

// One game driven by a script, from window creation on.
struct ReplaySession {
    Game game;
    HeadlessPlatform platform;
};

// The window-creation path: the game's start-up sequence with a 400 by 420 client area.
void StartSession(ReplaySession& session);

} // namespace glomper
