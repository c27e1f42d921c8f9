#pragma once

#include "score.h"

#include <array>
#include <span>

// Both pieces are written in 4/4 on this grid.
constexpr int TICKS_PER_QUARTER = 480;
constexpr int EIGHTH = TICKS_PER_QUARTER / 2;
constexpr int SIXTEENTH = TICKS_PER_QUARTER / 4;
constexpr int BAR = 4 * TICKS_PER_QUARTER;

enum PitchClass { PC_C, PC_CS, PC_D, PC_EB, PC_E, PC_F, PC_FS, PC_G, PC_AB, PC_A, PC_BB, PC_B };

enum ChordKind { CHORD_MAJOR, CHORD_MINOR, CHORD_MAJOR7, CHORD_MINOR7, CHORD_DOMINANT7 };

struct Chord {
    PitchClass root;
    ChordKind kind;
};

// General MIDI percussion keys on channel 9.
enum DrumKey {
    DRUM_KICK = 36,
    DRUM_SIDE_STICK = 37,
    DRUM_SNARE = 38,
    DRUM_FLOOR_TOM = 41,
    DRUM_CLOSED_HAT = 42,
    DRUM_LOW_TOM = 45,
    DRUM_OPEN_HAT = 46,
    DRUM_MID_TOM = 47,
    DRUM_CRASH = 49,
    DRUM_HIGH_TOM = 50,
    DRUM_RIDE = 51,
    DRUM_SHAKER = 70
};

using Mode = std::array<int, 7>;
constexpr Mode MODE_MAJOR = {0, 2, 4, 5, 7, 9, 11};
constexpr Mode MODE_MINOR = {0, 2, 3, 5, 7, 8, 10};

struct Scale {
    int tonicKey; // the MIDI key of degree 0
    Mode mode;
};

// A melody note as a scale degree (7 is the tonic an octave up), its length in steps and a
// chromatic alteration in semitones.
struct Step {
    int degree;
    int length;
    int shift = 0;
};
constexpr int DEGREE_REST = 1000;

// A rhythmic figure within a bar: start and length in steps, and a transposition in semitones.
struct Hit {
    int at;
    int length;
    int interval;
};

// One percussion key over a bar: a character per step, '.' silent, '1' to '9' soft to hard.
struct DrumLine {
    DrumKey key;
    const char* pattern;
};

// Appends the steps from tick on; returns the tick after the last.
int AddMelody(Part& part, const Scale& scale, int tick, int stepTicks, std::span<const Step> steps,
              int velocity);

// The chord's root, at or above lowKey, transposed by each hit.
void AddBass(Part& part, Chord chord, int lowKey, int barTick, int stepTicks,
             std::span<const Hit> hits, int velocity);

// The chord in the one octave from lowKey, so that neighbouring chords move by small steps.
void AddChord(Part& part, Chord chord, int lowKey, int barTick, int stepTicks,
              std::span<const Hit> hits, int velocity);

// The chord's tones up and down, one per step, for count steps.
void AddArpeggio(Part& part, Chord chord, int lowKey, int barTick, int stepTicks, int count,
                 int velocity);

void AddDrums(Part& part, int barTick, int stepTicks, std::span<const DrumLine> lines);
