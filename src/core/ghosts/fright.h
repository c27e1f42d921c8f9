#pragma once

#include "core/platform.h"
#include "core/world/actors.h"

namespace glomper {

constexpr uint32_t BLUE_PHASE_MS = 5000;
constexpr uint32_t BLINK_STEP_MS = 250;
constexpr int32_t BLINKS_PER_CYCLE = 3;

// A power pill: every ghost turns blue and its cycle starts from the beginning.
void StartFright(World& world, Platform& platform);
// Advances the cycle of each ghost that has one running.
void UpdateFright(World& world, Platform& platform);

} // namespace glomper
