#pragma once

#include "synth.h"

#include <cstdint>
#include <vector>

struct SoundEffect {
    const char* fileName;
    // The loudest sample: each effect stands a little above the music it plays over, and with
    // the music's own peak stays within full scale, so that the mix never clips.
    int32_t peak;
    std::vector<Tone> tones;
};

std::vector<SoundEffect> SoundEffects();
