/*
 * Plays wave files through the platform, passing true only for EFFECT_SYNC.
 */
#include "core/audio/effects.h"

#include "core/platform.h"

namespace glomper {

void PlayEffect(Platform& platform, const char* file, EffectMode mode) {
    platform.PlayWave(file, mode == EFFECT_SYNC);
}

} // namespace glomper
