/*
 * Keeps the name typed for a high score for the dialog and enters it with the player's score.
 */
#include "core/scores/high_score_step.h"

#include <algorithm>

#include "core/scores/high_score_file.h"
#include "core/scores/high_score_table.h"

namespace glomper {

void AcceptHighScoreName(Game& game, Platform& platform, std::string_view typed) {
    HighScores& scores = game.highScores;
    const size_t length = std::min(typed.size(), static_cast<size_t>(ENTRY_NAME_MAX_LENGTH));
    // Clearing the buffer first keeps the tail of a longer earlier name from following a shorter
    // one.
    std::fill(scores.entryName.begin(), scores.entryName.end(), '\0');
    std::copy_n(typed.begin(), length, scores.entryName.begin());
    EnterHighScore(game, platform, typed.substr(0, length), game.world.player.score);
}

} // namespace glomper
