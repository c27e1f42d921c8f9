/*
 * Synthesises sound in integer arithmetic, as tones summed into one buffer and then fitted to 16
 * bits. MixTones sizes the buffer for the latest tone end, and RenderTone adds each tone to it
 * sample by sample, taking pitch, waveform and envelope from the helpers above it. Phases are
 * 32-bit counters in which one cycle is 2^32, so wrapping round is the normal end of a cycle. The
 * sums stay in 32 bits until Master, which runs last and scales by the loudest sample found.
 */
#include "synth.h"

#include "sine_table.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr int HARMONICS = 8;
constexpr int64_t HIGHEST_PARTIAL_MILLI_HZ = 10000000; // stay clear of the 11025 Hz Nyquist limit
constexpr int EDGE_FADE = SAMPLE_RATE / 500;

// Amplitudes of harmonics 1 to 8, in 1/256, by Timbre; noise has no harmonics.
constexpr std::array<std::array<int32_t, HARMONICS>, 4> RECIPES = {{
    {256, 0, 0, 0, 0, 0, 0, 0},        // sine
    {256, 72, 28, 0, 0, 0, 0, 0},      // mellow: flute or soft organ
    {256, 0, 85, 0, 51, 0, 37, 0},     // hollow: a rounded square
    {256, 128, 85, 64, 51, 43, 37, 32} // bright: a rounded saw
}};

// Equal temperament from A4 = 440 Hz, the octave from middle C, in millihertz.
constexpr std::array<int64_t, 12> MIDDLE_OCTAVE = {261626, 277183, 293665, 311127, 329628, 349228,
                                                   369994, 391995, 415305, 440000, 466164, 493883};

// The division rounds down below middle C too, which keeps the table index within 0 to 11. Key 59
// gives octave -1 and index 11, so 493883 is halved to 246941.
int64_t KeyMilliHz(int key) {
    const int fromMiddle = key - 60;
    const int octave = (fromMiddle >= 0 ? fromMiddle : fromMiddle - 11) / 12;
    const int64_t base = MIDDLE_OCTAVE[fromMiddle - octave * 12];
    return octave >= 0 ? base << octave : base >> -octave;
}

// Interpolates linearly between neighbouring keys; 6950 cents lies halfway from 440000 to 466164,
// at 453082. Rounding the key down keeps the fraction within 0 to 99 for negative cents as well.
int64_t CentsMilliHz(int cents) {
    const int key = (cents >= 0 ? cents : cents - 99) / 100;
    const int fraction = cents - key * 100;
    const int64_t low = KeyMilliHz(key);
    return low + (KeyMilliHz(key + 1) - low) * fraction / 100;
}

uint32_t PhaseStep(int64_t milliHz) {
    return static_cast<uint32_t>((milliHz << 32) / (int64_t{SAMPLE_RATE} * 1000));
}

// Rounds down, so 1 ms is 22 samples.
int MsToSamples(int ms) {
    return static_cast<int>(int64_t{ms} * SAMPLE_RATE / 1000);
}

// 2^(-t/halfLife) in Q16, linear between the halvings.
int32_t Decay(int t, int halfLife) {
    // With a half-life of 100 samples, t = 150 has one halving behind it and is halfway from 32768
    // to 16384, giving 24576. The half-life must not be zero; Envelope passes at least 22.
    const int halvings = t / halfLife;
    if (halvings >= 16) {
        return 0;
    }
    const int32_t high = 65536 >> halvings;
    const int32_t low = high >> 1;
    return high - static_cast<int32_t>(int64_t{high - low} * (t % halfLife) / halfLife);
}

int32_t Envelope(const Tone& tone, int i, int length) {
    // At least one sample each, which avoids dividing by zero and still makes the first and last
    // samples silent when the times are 0.
    const int attack = std::max(1, MsToSamples(tone.attackMs));
    const int release = std::max(1, MsToSamples(tone.releaseMs));
    int64_t gain = 65536;
    if (i < attack) {
        gain = gain * i / attack;
    } else if (tone.halfLifeMs > 0) {
        gain = Decay(i - attack, MsToSamples(tone.halfLifeMs));
    }
    const int remaining = length - 1 - i;
    // Multiplies the gain reached so far instead of replacing it, so a release that overlaps the
    // attack or the decay brings no jump.
    if (remaining < release) {
        gain = gain * remaining / release;
    }
    return static_cast<int32_t>(gain);
}

int32_t Oscillate(Timbre timbre, uint32_t phase, int64_t milliHz) {
    const std::array<int32_t, HARMONICS>& recipe = RECIPES[timbre];
    int32_t sum = 0;
    // Partials from 10 kHz up are dropped as the pitch rises: a 3000 Hz tone keeps harmonics 1 to
    // 3. Multiplying the phase may overflow harmlessly, since whole cycles drop out. RECIPES has
    // no row for noise, so that timbre must not come here.
    for (int h = 1; h <= HARMONICS && milliHz * h < HIGHEST_PARTIAL_MILLI_HZ; ++h) {
        if (recipe[h - 1] != 0) {
            sum += SineAt(phase * static_cast<uint32_t>(h)) * recipe[h - 1] / 256;
        }
    }
    return sum;
}

void RenderTone(const Tone& tone, std::vector<int32_t>& mix) {
    const int start = MsToSamples(tone.startMs);
    const int length = MsToSamples(tone.lengthMs);
    const uint32_t vibratoStep = PhaseStep(int64_t{tone.vibratoHz} * 1000);
    uint32_t phase = 0;
    uint32_t vibratoPhase = 0;
    // Seeded from the tone itself so that every run draws the same noise.
    uint32_t noise = static_cast<uint32_t>(tone.startMs * 7919 + tone.pitchFrom) | 1u;
    int32_t held = 0;
    for (int i = 0; i < length; ++i) {
        const int cents = tone.pitchFrom +
                          static_cast<int>(int64_t{tone.pitchTo - tone.pitchFrom} * i / length) +
                          SineAt(vibratoPhase) * tone.vibratoCents / 32767;
        const int64_t milliHz = CentsMilliHz(cents);
        const int32_t wave =
            tone.timbre == TIMBRE_NOISE ? held : Oscillate(tone.timbre, phase, milliHz);
        const uint32_t next = phase + PhaseStep(milliHz);
        // A smaller sum means the phase has wrapped, so noise takes a new value once per cycle and
        // holds it in between. Until the first wrap it is silent.
        if (next < phase) {
            noise = noise * 1664525u + 1013904223u;
            held = static_cast<int32_t>(noise >> 16) - 32768;
        }
        phase = next;
        vibratoPhase += vibratoStep;
        const int64_t shaped = int64_t{wave} * Envelope(tone, i, length) >> 16;
        mix[start + i] += static_cast<int32_t>(shaped * tone.level / 100);
    }
}

} // namespace

std::vector<int32_t> MixTones(std::span<const Tone> tones) {
    int end = 0;
    for (const Tone& tone : tones) {
        // Start and length are rounded separately, just as in RenderTone, so the last sample
        // written is at most end - 1.
        end = std::max(end, MsToSamples(tone.startMs) + MsToSamples(tone.lengthMs));
    }
    std::vector<int32_t> mix(static_cast<size_t>(end), 0);
    for (const Tone& tone : tones) {
        RenderTone(tone, mix);
    }
    return mix;
}

std::vector<int16_t> Master(std::vector<int32_t> mix, int32_t peak) {
    const int n = static_cast<int>(mix.size());
    // Zero at both ends, rising by one per sample to EDGE_FADE, which is 44 samples. In a mix of
    // one or two samples every weight is zero, hence the check on totalWeight below.
    const auto weight = [n](int i) { return std::min({i, n - 1 - i, EDGE_FADE}); };
    int64_t sum = 0;
    int64_t totalWeight = 0;
    for (int i = 0; i < n; ++i) {
        mix[i] = static_cast<int32_t>(int64_t{mix[i]} * weight(i) / EDGE_FADE);
        sum += mix[i];
        totalWeight += weight(i);
    }
    // Taking the DC out in proportion to the fade keeps both ends at zero.
    for (int i = 0; i < n && totalWeight > 0; ++i) {
        mix[i] -= static_cast<int32_t>(sum * weight(i) / totalWeight);
    }
    // Starting at 1 keeps a silent mix from dividing by zero.
    int64_t loudest = 1;
    for (int32_t s : mix) {
        loudest = std::max<int64_t>(loudest, std::abs(s));
    }
    std::vector<int16_t> out(mix.size());
    for (int i = 0; i < n; ++i) {
        // Rounds to nearest, halves away from zero, so both signs behave alike: with loudest 40000
        // and peak 23197, -20000 becomes -11599. The peak must not exceed 32767, or the cast to 16
        // bits would not hold it.
        const int64_t scaled = int64_t{mix[i]} * peak;
        const int64_t rounded =
            (scaled >= 0 ? scaled + loudest / 2 : scaled - loudest / 2) / loudest;
        out[i] = static_cast<int16_t>(rounded);
    }
    return out;
}
