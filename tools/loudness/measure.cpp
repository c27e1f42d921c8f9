/*
 * Turns interleaved samples into the figures a table row or test needs. Measure hands the sound to
 * MeasureLoudness, which feeds libebur128 a copy padded with silence, then counts clipped runs and
 * walks the frames for silence on the sound itself. The padding therefore never lengthens a
 * silence figure. Positions stay whole frame numbers until the end, where they are divided by the
 * rate.
 */
#include "measure.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// A sample this close to full scale is where a 16-bit stream is held when it clips.
constexpr float CLIP_LEVEL = 32767.0f / 32768.0f;
// The momentary loudness is read this often.
constexpr double STEP_SECONDS = 0.01;
constexpr double MOMENTARY_SECONDS = 0.4;

struct Loudness {
    double truePeakDb;
    double integratedLufs;
    double rangeLu;
    double loudestMomentaryLufs;
};

double Db(double amplitude) {
    // The logarithm has no value at zero, so digital silence reads as minus infinity; an amplitude
    // of 0.5 gives about -6 dB.
    return amplitude > 0 ? 20 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}

Loudness MeasureLoudness(const Sound& sound) {
    const auto channels = static_cast<unsigned>(sound.channels);
    const auto rate = static_cast<unsigned long>(sound.rate);
    std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> state(
        ebur128_init(channels, rate,
                     EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK | EBUR128_MODE_M),
        [](ebur128_state* s) { ebur128_destroy(&s); });
    // Unless told that the one channel plays on both speakers, libebur128 would count half the
    // power, and a mono sine would read 3 LU lower.
    if (channels == 1) {
        ebur128_set_channel(state.get(), 0, EBUR128_DUAL_MONO);
    }
    // Silence after the sound lets its last 400 ms be measured whole, however short it is.
    std::vector<float> samples = sound.samples;
    // At 48000 Hz this adds 19200 silent frames to the copy.
    samples.resize(samples.size() + static_cast<size_t>(MOMENTARY_SECONDS * sound.rate) * channels,
                   0.0f);
    const auto step = static_cast<size_t>(STEP_SECONDS * sound.rate);
    const size_t frames = samples.size() / channels;
    double loudest = -std::numeric_limits<double>::infinity();
    for (size_t at = 0; at < frames; at += step) {
        const size_t count = std::min(step, frames - at);
        ebur128_add_frames_float(state.get(), samples.data() + at * channels, count);
        double momentary = 0;
        // The momentary value covers the 400 ms fed so far up to this point, so it has to be read
        // after each step; the highest reading is kept.
        if (ebur128_loudness_momentary(state.get(), &momentary) == EBUR128_SUCCESS) {
            loudest = std::max(loudest, momentary);
        }
    }
    Loudness loudness{-std::numeric_limits<double>::infinity(), 0, 0, loudest};
    for (unsigned c = 0; c < channels; ++c) {
        double peak = 0;
        ebur128_true_peak(state.get(), c, &peak);
        loudness.truePeakDb = std::max(loudness.truePeakDb, Db(peak));
    }
    ebur128_loudness_global(state.get(), &loudness.integratedLufs);
    ebur128_loudness_range(state.get(), &loudness.rangeLu);
    return loudness;
}

bool SilentFrame(const Sound& sound, int64_t frame) {
    for (int32_t c = 0; c < sound.channels; ++c) {
        if (std::abs(sound.samples[static_cast<size_t>(frame * sound.channels + c)]) >=
            SILENCE_LEVEL) {
            return false;
        }
    }
    return true;
}

int32_t ClippedRuns(const Sound& sound) {
    int32_t runs = 0;
    for (int32_t c = 0; c < sound.channels; ++c) {
        int64_t run = 0;
        for (int64_t frame = 0; frame < sound.Frames(); ++frame) {
            if (std::abs(sound.samples[static_cast<size_t>(frame * sound.channels + c)]) >=
                CLIP_LEVEL) {
                // A run counts once, when it reaches its second sample: three held samples take
                // run through 1, 2 and 3 and add one. Walking channel by channel keeps a peak on
                // the left from joining one on the right.
                runs += ++run == 2 ? 1 : 0;
            } else {
                run = 0;
            }
        }
    }
    return runs;
}

} // namespace

Measures Measure(const Sound& sound) {
    const Loudness loudness = MeasureLoudness(sound);
    Measures measures{loudness.truePeakDb,
                      loudness.integratedLufs,
                      loudness.rangeLu,
                      loudness.loudestMomentaryLufs,
                      0,
                      0,
                      0,
                      ClippedRuns(sound)};
    const int64_t frames = sound.Frames();
    int64_t first = -1;
    int64_t last = -1;
    int64_t longest = 0;
    for (int64_t frame = 0; frame < frames; ++frame) {
        if (SilentFrame(sound, frame)) {
            continue;
        }
        // Silence before the first sound is left out here. With sound at frames 10 and 15, the
        // hole is 15 - 10 - 1 = 4 frames.
        if (last >= 0) {
            longest = std::max(longest, frame - last - 1);
        }
        first = first < 0 ? frame : first;
        last = frame;
    }
    const double rate = sound.rate;
    // If no frame holds sound, first stays -1, and both the leading and the trailing silence are
    // the whole length while the longest hole stays 0.
    measures.leadingSilenceSeconds = (first < 0 ? frames : first) / rate;
    measures.trailingSilenceSeconds = (first < 0 ? frames : frames - 1 - last) / rate;
    measures.longestSilenceSeconds = longest / rate;
    return measures;
}
