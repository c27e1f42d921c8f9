#pragma once

#include <cstdint>
#include <span>
#include <vector>

constexpr int SAMPLE_RATE = 22050;

// Harmonic recipes; the noise is sample-and-hold, clocked at the tone's pitch.
enum Timbre { TIMBRE_SINE, TIMBRE_MELLOW, TIMBRE_HOLLOW, TIMBRE_BRIGHT, TIMBRE_NOISE };

// One sounding event. Pitches are in cents (MIDI key times 100) and glide linearly from the
// first to the second, which is an exponential sweep in frequency.
struct Tone {
    int startMs;
    int lengthMs;
    int pitchFrom;
    int pitchTo;
    Timbre timbre;
    int level;      // percent
    int attackMs;   // linear rise from silence
    int releaseMs;  // linear fall to silence at the end
    int halfLifeMs; // exponential decay after the attack; 0 holds the level
    int vibratoHz = 0;
    int vibratoCents = 0;
};

// Sums the tones; every tone starts and ends at zero, so the mix does too.
std::vector<int32_t> MixTones(std::span<const Tone> tones);

// Fades the first and last 2 ms, removes any DC and scales the peak to `peak`.
std::vector<int16_t> Master(std::vector<int32_t> mix, int32_t peak);

// -3 dB of full scale.
constexpr int32_t PEAK_MINUS_3_DB = 23197;
