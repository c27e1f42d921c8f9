/*
 * Folds the start-up as a step of its own, and keeps text and event records in two separate folds
 * that are filled and emptied together.
 */
#include "headless/replay/session.h"

#include "core/flow/game_tick.h"

namespace glomper {

void StartSession(ReplaySession& session) {
    InitGame(session.game, session.platform);
    FoldStep(session);
}

void FoldStep(ReplaySession& session) {
    session.texts.Add(session.platform.texts);
    session.events.Add(session.platform.events);
}

void UnfoldRecords(ReplaySession& session) {
    session.texts.UnfoldInto(session.platform.texts);
    session.events.UnfoldInto(session.platform.events);
}

} // namespace glomper
