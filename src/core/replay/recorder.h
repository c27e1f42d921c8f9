#pragma once

#include "core/game.h"
#include "core/platform.h"

namespace glomper {

// New Game: a recording of the game about to start begins, with the state it starts from.
void StartRecording(Game& game);
// A call into the core begins; what it reads is added to it by the RecordingPlatform.
void RecordCall(ReplayRecording& recording, ReplayCallKind kind, int32_t value = 0,
                int32_t value2 = 0);
// The name a NameEntered call delivers, as the name entry keeps it.
void RecordName(ReplayRecording& recording, std::string_view typed);
// The game was taken up again with the table as it stands now.
void RecordTable(ReplayRecording& recording, const HighScoreTable& table);
// A call into the core is over: a tick that read nothing joins one just before it, and a game
// that has come to its end finishes its recording, whose row of the table, when it made one,
// then keeps it.
void EndCall(Game& game, Platform& platform);

} // namespace glomper
