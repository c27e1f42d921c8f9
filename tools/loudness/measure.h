#pragma once

#include <cstdint>

#include "sound.h"

// What a listener notices in a stretch of sound. Loudness is EBU R128: integrated loudness and
// the loudest 400 ms in LUFS, loudness range in LU, true peak in dB of full scale. A mono sound
// is measured as played on both speakers.
struct Measures {
    double truePeakDb;
    double integratedLufs;
    double rangeLu;
    double loudestMomentaryLufs;
    // Silence is every channel within SILENCE_LEVEL of zero.
    double leadingSilenceSeconds;
    double trailingSilenceSeconds;
    // The longest silence between two sounds.
    double longestSilenceSeconds;
    // Runs of two or more samples of one channel at full scale.
    int32_t clippedRuns;
};

// 64 in 16-bit samples, -54 dB of full scale.
constexpr float SILENCE_LEVEL = 64.0f / 32768.0f;

Measures Measure(const Sound& sound);
