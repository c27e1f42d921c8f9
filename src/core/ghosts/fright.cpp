/*
 * Runs a separate fright cycle in each ghost's own fields, so ending one ghost's cycle leaves the
 * others running. StartFright sets the fields and UpdateFright, called every tick, moves them on
 * by elapsed time.
 */
#include "core/ghosts/fright.h"

#include "core/flow/states.h"

namespace glomper {

void StartFright(World& world, uint32_t now) {
    for (Ghost& ghost : world.ghosts) {
        ghost.blue = 1;
        ghost.blinking = 0;
        ghost.blinkCount = 0;
        ghost.frightActive = 1;
        ghost.frightSince = now;
    }
}

void UpdateFright(World& world, uint32_t now) {
    for (Ghost& ghost : world.ghosts) {
        if (ghost.frightActive != 1) {
            continue;
        }
        if (PhaseOver(now, ghost.frightSince, BLUE_PHASE_MS) && ghost.blinking == 0) {
            ghost.blue = 0;
            ghost.blinking = 1;
            ghost.frightSince = now;
        }
        // The phase change above has just reset frightSince, so blinking starts a step later. Blue
        // then goes on, off, on, off, on, off; each off counts one blink, so six steps end the
        // cycle.
        if (PhaseOver(now, ghost.frightSince, BLINK_STEP_MS) && ghost.blinking == 1) {
            ghost.frightSince = now;
            ghost.blue = ghost.blue == 0 ? 1 : 0;
            if (ghost.blue == 0) {
                ++ghost.blinkCount;
            }
        }
        if (ghost.blinkCount >= BLINKS_PER_CYCLE) {
            ghost.blue = 0;
            ghost.blinking = 0;
            ghost.blinkCount = 0;
            ghost.frightActive = 0;
            ghost.frightSince = 0;
        }
    }
}

} // namespace glomper
