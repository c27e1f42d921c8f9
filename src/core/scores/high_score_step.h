#pragma once

#include "core/game.h"

namespace glomper {

// The name dialog's OK: keeps what was typed (at most 78 characters) as the name shown next
// time, and enters it (cut to 23) with the score into the table as it is stored now.
void AcceptHighScoreName(Game& game, Platform& platform, std::string_view typed);

} // namespace glomper
