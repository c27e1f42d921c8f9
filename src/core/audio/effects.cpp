/*
 * Passes an effect's file name straight to the platform's wave player.
 */
#include "core/audio/effects.h"

#include "core/platform.h"

namespace glomper {

void PlayEffect(Platform& platform, const char* file) {
    platform.PlayWave(file);
}

} // namespace glomper
