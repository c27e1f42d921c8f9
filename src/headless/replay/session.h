#pragma once

#include "core/game.h"
#include "headless/headless_platform.h"
#include "headless/replay/folded_records.h"

namespace glomper {

// One game driven by a script, from window creation on.
struct ReplaySession {
    Game game;
    HeadlessPlatform platform;
    // What the platform recorded since the last dump, folded step by step so that memory stays
    // bounded between dumps; the platform itself holds only the current step's records.
    FoldedRecords<TextRecord> texts;
    FoldedRecords<PlatformEvent> events;
    // How many more ticks the script may run: no limit for glomper-replay; a fuzz target caps
    // it so that no input runs for long.
    uint64_t ticksLeft = UINT64_MAX;
    // The folder `frame` lines write into: the run's own unless the command line names one.
    std::string frameFolder = ".";
};

// The window-creation path: the game's start-up sequence with a 400 by 420 client area.
void StartSession(ReplaySession& session);

// Ends a step of the script (a tick, a command): its records join the folded ones.
void FoldStep(ReplaySession& session);

// Gives the platform back every record since the last dump, in order, for the dump to print.
void UnfoldRecords(ReplaySession& session);

} // namespace glomper
