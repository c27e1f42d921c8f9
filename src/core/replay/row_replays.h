#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/game.h"
#include "core/platform.h"
#include "core/state/replay.h"

namespace glomper {

// The replays of the table's rows, kept together beside the table (replay_format.md). A replay
// belongs to a row that holds the name and score it claims; a row with none (a table from a
// build that keeps no replays) simply has none, and the table's own file is never touched.
// Its file beside HIGHSCORE.DAT, where a machine keeps them in files.
constexpr const char* ROW_REPLAYS_FILE = "HIGHSCORE.RPL";
// Ten replays of long games; a larger file is not read.
constexpr size_t ROW_REPLAYS_MAX_BYTES = 16u << 20;

using RowReplays = std::array<std::optional<Replay>, HIGH_SCORE_ROWS>;

std::vector<uint8_t> EncodeRowReplays(const RowReplays& rows);
// Each row's replay from what is kept: a kept set that cannot be read gives none.
RowReplays MatchRowReplays(const HighScoreTable& table, std::span<const uint8_t> kept);

// After the game just recorded has put its score into the table: the rows keep their replays
// and the new row this game's.
void KeepRowReplay(Game& game, Platform& platform);

} // namespace glomper
