#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/game.h"
#include "core/platform.h"

namespace glomper {

// The game in progress, kept when the program stops and taken up at its next start: a versioned
// text of named fields (resume_record.md beside this file).
constexpr uint32_t RESUME_VERSION = 1;
// Its file beside HIGHSCORE.DAT, where a machine keeps it in files.
constexpr const char* RESUME_FILE = "RESUME.TXT";
// A record holds one game's replay so far, written out as hexadecimal digits.
constexpr size_t RESUME_MAX_BYTES = 2 * (8u << 20) + 65536;

// Whether there is a game to keep: one begun and not yet over (its name, when asked, not in).
bool HasGameToResume(const Game& game);

// The game as a record; `clock` is the machine's tick count now.
std::string EncodeResumeRecord(const Game& game, uint32_t clock);

// Takes up the game a record holds: the world, the flow, the status strip, the stars, the name
// entry and the recording are the record's; the table, the window and the settings stay this
// run's, and the table as it stands is added to the recording. A game that was running is
// paused. `clock` is the tick count the record was kept at, for the machine's clock to go on
// from. A record that cannot be read is refused with `error` and `game` is left as it was.
bool ResumeFromRecord(std::string_view record, Game& game, Platform& platform, uint32_t& clock,
                      std::string& error);

} // namespace glomper
