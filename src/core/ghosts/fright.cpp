#include "core/ghosts/fright.h"

#include "core/ghosts/ghost_start.h"
#include "core/timing.h"

namespace glomper {
namespace {

// The phases of a fright cycle, read from the ghost's two flags: idle, blue for a while, then
// blinking until the last blink ends the cycle.
enum FrightPhase { FRIGHT_IDLE, FRIGHT_BLUE, FRIGHT_BLINKING };

FrightPhase PhaseOf(const Ghost& ghost) {
    if (!ghost.frightActive) {
        return FRIGHT_IDLE;
    }
    return ghost.blinking ? FRIGHT_BLINKING : FRIGHT_BLUE;
}

void StartBlinking(Ghost& ghost, uint32_t now) {
    ghost.blue = false;
    ghost.blinking = true;
    ghost.frightSince = now;
}

// One blink step: the colour turns over, and a blink counts when the ghost turns back.
void BlinkStep(Ghost& ghost, uint32_t now) {
    ghost.frightSince = now;
    ghost.blue = !ghost.blue;
    if (!ghost.blue) {
        ++ghost.blinkCount;
    }
}

} // namespace

void StartFright(World& world, uint32_t now) {
    for (Ghost& ghost : world.ghosts) {
        ghost.blue = true;
        ghost.blinking = false;
        ghost.blinkCount = 0;
        ghost.frightActive = true;
        ghost.frightSince = now;
    }
}

void UpdateFright(World& world, uint32_t now) {
    for (Ghost& ghost : world.ghosts) {
        // At most one step per update: the blue phase's end starts the first blink step's wait.
        switch (PhaseOf(ghost)) {
        case FRIGHT_IDLE:
            continue;
        case FRIGHT_BLUE:
            if (PhaseOver(now, ghost.frightSince, BLUE_PHASE_MS)) {
                StartBlinking(ghost, now);
            }
            break;
        case FRIGHT_BLINKING:
            if (PhaseOver(now, ghost.frightSince, BLINK_STEP_MS)) {
                BlinkStep(ghost, now);
            }
            break;
        }
        if (ghost.blinkCount >= BLINKS_PER_CYCLE) {
            EndFright(ghost);
            ghost.frightSince = 0;
        }
    }
}

} // namespace glomper
