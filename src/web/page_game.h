#pragma once

#include "core/game.h"
#include "web/web_platform.h"

namespace glomper {

// The one game of the page and its machine (main.cpp), for the page's other entry points.
Game& PageGame();
WebPlatform& PagePlatform();

} // namespace glomper
