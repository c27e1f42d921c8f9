#pragma once

#include <cstdint>

#include "core/flow/wait.h"
#include "core/game.h"

namespace glomper {

// The period of the game's timer: every front end ticks at this rate.
constexpr uint32_t TICK_PERIOD_MS = 120;

// Where a virtual clock starts, for the front ends that run on one (the script runner, the
// desktop program under test): well clear of zero, as a real tick count is.
constexpr uint32_t TEST_CLOCK_START = 100000;

// The main window's caption, the game's title and a short credit: every front end shows this.
constexpr const char* WINDOW_CAPTION = "Glomper - by the Glomper developers";

// What a menu command leaves for the front end to do.
enum CommandOutcome { COMMAND_CONTINUE, COMMAND_EXIT };

// The one way into the game, named for the messages of the main window. A front end translates
// its machine's events into these calls and never writes a field of the game itself. No call
// blocks: GameTick, Resume and NameEntered return what the game now waits for, and until that
// is settled the front end holds the keys and commands that come, to deliver them after it in
// their order, and drops the timer's ticks.

// Window creation: the table, the graphics, a fresh world in the title state, a black window.
void InitGame(Game& game, Platform& platform);
// One timer tick, by game state, steering with the last key that went down. While the game
// waits, a tick does nothing and returns the wait.
Wait GameTick(Game& game, Platform& platform);
// The time or the sound waited for is over: the game goes on, up to its next wait.
Wait Resume(Game& game, Platform& platform);
// The name asked for has been entered (OK): it is kept with the score, and the game goes on.
Wait NameEntered(Game& game, Platform& platform, std::string_view typed);
// What the game waits for now.
Wait CurrentWait(const Game& game);
// A key going down; `virtualKey` is a Windows virtual-key code (core/virtual_keys.h).
void KeyDown(Game& game, int32_t virtualKey);
// A menu command by its resource id; unknown ids are ignored.
CommandOutcome RunMenuCommand(Game& game, Platform& platform, int32_t command);
// The application's activation changes; `active` is zero when it is lost.
void ActivationChanged(Game& game, uint32_t active);
// The client area has a new size; presentations stretch onto it from now on.
void ClientResized(Game& game, int32_t width, int32_t height);
// The music device reports the end of the piece.
void MusicEnded(Game& game);
// The window needs repainting: the whole back buffer onto the whole client area.
void PaintClient(Game& game, Platform& platform);
// The stored table changed under the game (another copy of the game saved one, or the player
// put one in its place): the game reads it again, as at start.
void StoredTableChanged(Game& game, Platform& platform);

// Whether a game is being played, running or paused: for front ends whose inputs mean something
// else between games.
bool GameInProgress(const Game& game);

} // namespace glomper
