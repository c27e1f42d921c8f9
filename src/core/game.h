#pragma once

#include "core/attract/stars.h"
#include "core/audio/music.h"
#include "core/flow/states.h"
#include "core/flow/status_strip.h"
#include "core/gfx/back_buffer.h"
#include "core/random.h"
#include "core/replay/replay.h"
#include "core/scores/high_score_table.h"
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
