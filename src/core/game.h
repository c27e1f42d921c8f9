#pragma once

#include "core/audio/music.h"
#include "core/gfx/presentation.h"
#include "core/random.h"
#include "core/state/flow.h"
#include "core/state/high_scores.h"
#include "core/state/replay.h"
#include "core/state/starfield.h"
#include "core/state/status_strip.h"
#include "core/world/actors.h"

namespace glomper {

// Every record of the one game of the process, each group owned by one subsystem.
struct Game {
    World world;
    Flow flow;
    StatusStrip status;
    HighScores highScores;
    Starfield stars{};
    MusicState music;
    ClientSize clientSize;
    Random random;
    ReplayRecording recording;
};

} // namespace glomper
