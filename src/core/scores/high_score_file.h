#pragma once

#include "core/game.h"
#include "core/platform.h"
#include "core/state/table_bytes.h"

namespace glomper {

HighScoreImage EncodeHighScores(const HighScoreTable& table);
HighScoreTable DecodeHighScores(const HighScoreImage& image);

// Takes the table the platform keeps, or the built-in entries when there is none. A table that
// is there but cannot be read is told of, and left as it is for the rest of the run.
void LoadHighScores(Game& game, Platform& platform);
// Takes up a table another copy of the game has saved since this run last read or kept one,
// before the table is shown or a name asked for. Nothing changes when there is none.
void TakeUpHighScores(Game& game, Platform& platform);
// Sorts the table and hands it to the platform to keep; a failure is told, and the table stays
// as shown for the run.
void SaveHighScores(Game& game, Platform& platform);
// A new name and score, put into the table as it is stored now: with the table held against
// the other copies of the game, the stored table is taken up, the entry replaces entry 9 when
// the score still earns a place, and the table is saved.
void EnterHighScore(Game& game, Platform& platform, std::string_view name, uint32_t score);

} // namespace glomper
