#pragma once

#include "core/game.h"

namespace glomper {

// The name dialog's OK: keeps what was typed (at most 78 characters) as the name shown next
// time, writes it (cut to 23) with the score into entry 9, and saves the table.
void AcceptHighScoreName(Game& game, Platform& platform, std::string_view typed);

} // namespace glomper
