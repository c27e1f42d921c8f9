#pragma once

#include <string>

#include "core/game.h"

namespace glomper {

// The picture in words, for a screen reader: "Playing maze 2, 3 lives left.\nScore 1200." The
// first line changes only when what is shown does; the second is the score while there is one.
std::string ScreenText(const Game& game);

} // namespace glomper
