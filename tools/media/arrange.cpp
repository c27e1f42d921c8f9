/*
 * Turns scale degrees, chords and rhythmic figures into timed notes appended to a part. Melodies
 * run on from a tick and hand back where they end, while the accompaniment is placed from the
 * start of a bar, so its calls can come in any order. Chord tones are first folded into the octave
 * above a lowest key, and a hit's interval is added after that, so it can leave the octave.
 */
#include "arrange.h"

#include <algorithm>
#include <vector>

namespace {

// Notes are cut a little short of their step so that repeated notes are heard as separate.
int Sounding(int steps, int stepTicks) {
    // Two steps of 120 ticks sound for 210, leaving a gap of 30.
    return steps * stepTicks - stepTicks / 4;
}

int KeyAtOrAbove(int pitchClass, int lowKey) {
    // The remainder of a negative number is negative in C++, hence the second round: class 2 from
    // key 33 gives -31, then -7, then 5, so key 38.
    return lowKey + ((pitchClass - lowKey) % 12 + 12) % 12;
}

std::vector<int> ChordIntervals(ChordKind kind) {
    switch (kind) {
    case CHORD_MAJOR:
        return {0, 4, 7};
    case CHORD_MINOR:
        return {0, 3, 7};
    case CHORD_MAJOR7:
        return {0, 4, 7, 11};
    case CHORD_MINOR7:
        return {0, 3, 7, 10};
    case CHORD_DOMINANT7:
        return {0, 4, 7, 10};
    }
    return {};
}

std::vector<int> Voicing(Chord chord, int lowKey) {
    std::vector<int> keys;
    for (int interval : ChordIntervals(chord.kind)) {
        // Folding each tone by itself gives inversions: D minor from 57 becomes 57, 62, 65, with
        // the fifth lowest.
        keys.push_back(KeyAtOrAbove((chord.root + interval) % 12, lowKey));
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

int ScaleKey(const Scale& scale, int degree) {
    // Taking 6 off first makes the division round down below zero: degree -3 gives octave -1 and
    // index 4, not a negative index.
    const int octave = (degree >= 0 ? degree : degree - 6) / 7;
    return scale.tonicKey + 12 * octave + scale.mode[degree - 7 * octave];
}

} // namespace

int AddMelody(Part& part, const Scale& scale, int tick, int stepTicks, std::span<const Step> steps,
              int velocity) {
    for (const Step& step : steps) {
        if (step.degree != DEGREE_REST) {
            part.notes.push_back({tick, Sounding(step.length, stepTicks),
                                  ScaleKey(scale, step.degree) + step.shift, velocity});
        }
        tick += step.length * stepTicks;
    }
    return tick;
}

void AddBass(Part& part, Chord chord, int lowKey, int barTick, int stepTicks,
             std::span<const Hit> hits, int velocity) {
    const int root = KeyAtOrAbove(chord.root, lowKey);
    for (const Hit& hit : hits) {
        part.notes.push_back({barTick + hit.at * stepTicks, Sounding(hit.length, stepTicks),
                              root + hit.interval, velocity});
    }
}

void AddChord(Part& part, Chord chord, int lowKey, int barTick, int stepTicks,
              std::span<const Hit> hits, int velocity) {
    for (const Hit& hit : hits) {
        for (int key : Voicing(chord, lowKey)) {
            part.notes.push_back({barTick + hit.at * stepTicks, Sounding(hit.length, stepTicks),
                                  key + hit.interval, velocity});
        }
    }
}

void AddArpeggio(Part& part, Chord chord, int lowKey, int barTick, int stepTicks, int count,
                 int velocity) {
    std::vector<int> cycle = Voicing(chord, lowKey);
    cycle.push_back(cycle.front() + 12);
    // Walks back down without repeating either end, so a triad makes a cycle of six notes and a
    // seventh chord one of eight.
    for (size_t i = cycle.size() - 2; i > 0; --i) {
        cycle.push_back(cycle[i]);
    }
    for (int i = 0; i < count; ++i) {
        part.notes.push_back({barTick + i * stepTicks, Sounding(1, stepTicks),
                              cycle[static_cast<size_t>(i) % cycle.size()], velocity});
    }
}

void AddDrums(Part& part, int barTick, int stepTicks, std::span<const DrumLine> lines) {
    for (const DrumLine& line : lines) {
        for (int i = 0; line.pattern[i] != '\0'; ++i) {
            if (line.pattern[i] != '.') {
                // Scales '9' to 127, the highest MIDI velocity; '5' becomes 70.
                part.notes.push_back({barTick + i * stepTicks, stepTicks / 2, line.key,
                                      (line.pattern[i] - '0') * 127 / 9});
            }
        }
    }
}
