#pragma once

#include "core/flow/wait.h"
#include "core/game.h"

namespace glomper {

constexpr uint32_t DEATH_FRAME_MS = 250;
constexpr uint32_t GAME_OVER_PAUSE_MS = 500;

// The sequences that hold a tick up. Each starts by setting the flow's beat; the game then
// waits (WaitOf) until the front end has settled it and calls EndBeat, which goes on to the
// next beat or finishes the sequence.

// A cleared maze: drawn as it stands, the next maze loaded, then its jingle. The actors go
// back to their starts after it.
void StartMazeChange(Game& game, Platform& platform);
// A lost life: the playfield, then the death frames, a pause after each. The actors go back to
// their starts after the last; a last life goes on into the game-over sequence.
void StartDeathSequence(Game& game, Platform& platform);
// The wait of the current beat is over: on with the sequence. Does nothing in the name's beat,
// which only a name ends, nor without a beat.
void EndBeat(Game& game, Platform& platform);
// The name for the table, in the name's beat: kept with the score, and the game over begins.
void TakeHighScoreName(Game& game, Platform& platform, std::string_view typed);
// What the current beat waits for.
Wait WaitOf(const Game& game);

} // namespace glomper
