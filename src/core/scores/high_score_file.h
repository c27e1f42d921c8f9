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
// Sorts the table and hands it to the platform to keep; a failure is told, and the table stays
// as shown for the run.
void SaveHighScores(Game& game, Platform& platform);

} // namespace glomper
