/*
 * Pairs each sound's file name with the tones that form it.
 */
#pragma once

#include "synth.h"

#include <vector>

struct SoundEffect {
    const char* fileName;
    std::vector<Tone> tones;
};

std::vector<SoundEffect> SoundEffects();
