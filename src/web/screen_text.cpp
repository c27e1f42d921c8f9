/*
 * Puts the game's state into words: a headline chosen by the state, then a score line except on
 * the title and scores screens.
 */
#include "web/screen_text.h"

namespace glomper {
namespace {

std::string Lives(int32_t lives) {
    return std::to_string(lives) + (lives == 1 ? " life left" : " lives left");
}

std::string Headline(const Game& game) {
    const World& world = game.world;
    // levelIndex counts from 0, so index 1 reads as "maze 2".
    const std::string maze = "maze " + std::to_string(world.levelIndex + 1);
    switch (game.flow.gameState) {
    case STATE_TITLE:
        return "Glomper title screen. F2 or New Game starts a game.";
    case STATE_SCORES:
        return "The high-score table, best score " +
               std::to_string(game.highScores.table[0].score) + ".";
    case STATE_PAUSED:
        return "Paused in " + maze + ", " + Lives(world.player.lives) + ". P goes on.";
    case STATE_GAME_OVER:
        return "Game over.";
    case STATE_PLAYING:
    // A state not named above also reads as playing.
    default:
        return "Playing " + maze + ", " + Lives(world.player.lives) + ".";
    }
}

} // namespace

std::string ScreenText(const Game& game) {
    // Game over counts as scored, so its headline is still followed by the score.
    const bool scored = game.flow.gameState != STATE_TITLE && game.flow.gameState != STATE_SCORES;
    return Headline(game) +
           (scored ? "\nScore " + std::to_string(game.world.player.score) + "." : "");
}

} // namespace glomper
