#pragma once

#include "core/world/actors.h"

namespace glomper {

constexpr uint32_t BLUE_PHASE_MS = 5000;
constexpr uint32_t BLINK_STEP_MS = 250;
constexpr int32_t BLINKS_PER_CYCLE = 3;

// A power pill: every ghost turns blue and its cycle starts from the beginning.
void StartFright(World& world, uint32_t now);
// Advances the cycle of each ghost that has one running.
void UpdateFright(World& world, uint32_t now);

} // namespace glomper
