#include "headless/replay/session.h"

#include "core/flow/game_tick.h"

namespace glomper {

void StartSession(ReplaySession& session) {
    InitGame(session.game, session.platform);
}

} // namespace glomper
