#include "arrange.h"
#include "music.h"

// 24 bars at 96 beats a minute: a minute exactly. The last bar sits on the dominant and its
// melody falls onto the note that opens the piece, so the restart sounds like a repeat sign.
namespace {

constexpr int BARS = 24;
constexpr int SECTION_BARS = 8;
constexpr int MICROS_PER_QUARTER = 60000000 / 96;

// General MIDI programs, counted from 0.
constexpr int PROGRAM_ELECTRIC_PIANO = 4;
constexpr int PROGRAM_VIBRAPHONE = 11;
constexpr int PROGRAM_ACOUSTIC_BASS = 32;
constexpr int PROGRAM_FLUTE = 73;
constexpr int PROGRAM_WARM_PAD = 89;

constexpr Scale F_MAJOR = {65, MODE_MAJOR};
constexpr int R = DEGREE_REST;

// Degrees of F major from F4, in eighths. A rising call, each time answered by a fall.
constexpr Step OPENING[] = {
    {4, 3}, {2, 1}, {4, 2}, {6, 2},         //
    {5, 1}, {4, 1}, {2, 4}, {1, 1}, {2, 1}, //
    {5, 3}, {3, 1}, {5, 2}, {7, 2},         //
    {6, 1}, {5, 1}, {4, 4}, {R, 2},         //
};
// Ends with a pick-up into the middle section.
constexpr Step CLOSE[] = {
    {4, 3}, {2, 1}, {4, 2}, {6, 2},         //
    {7, 1}, {6, 1}, {5, 4}, {4, 1}, {2, 1}, //
    {3, 3}, {5, 1}, {7, 2}, {6, 1}, {5, 1}, //
    {4, 4}, {R, 2}, {4, 1}, {5, 1},         //
};
// Higher and more flowing, on the flute; steps down into the returning opening.
constexpr Step MIDDLE[] = {
    {7, 2}, {7, 1}, {8, 1}, {9, 2}, {7, 2},  //
    {8, 3}, {6, 1}, {4, 4},                  //
    {6, 2}, {6, 1}, {7, 1}, {8, 2}, {6, 2},  //
    {7, 3}, {5, 1}, {2, 4},                  //
    {3, 1}, {4, 1}, {5, 2}, {7, 2}, {10, 2}, //
    {9, 3}, {8, 1}, {6, 2}, {4, 2},          //
    {5, 2}, {7, 2}, {9, 2}, {8, 1}, {7, 1},  //
    {8, 4}, {6, 2}, {5, 2},                  //
};
// Falls through the dominant seventh onto the opening note.
constexpr Step TURNAROUND[] = {
    {5, 3}, {2, 1}, {5, 2}, {7, 2},         //
    {7, 1}, {5, 1}, {3, 4}, {4, 1}, {5, 1}, //
    {7, 3}, {5, 1}, {3, 2}, {1, 2},         //
    {6, 2}, {4, 2}, {3, 2}, {1, 2},         //
};

constexpr Chord CHORDS[BARS] = {
    {PC_F, CHORD_MAJOR7},  {PC_A, CHORD_MINOR7},    {PC_BB, CHORD_MAJOR7}, {PC_C, CHORD_DOMINANT7},
    {PC_F, CHORD_MAJOR7},  {PC_D, CHORD_MINOR7},    {PC_G, CHORD_MINOR7},  {PC_C, CHORD_DOMINANT7},
    {PC_BB, CHORD_MAJOR7}, {PC_C, CHORD_DOMINANT7}, {PC_A, CHORD_MINOR7},  {PC_D, CHORD_MINOR7},
    {PC_G, CHORD_MINOR7},  {PC_A, CHORD_MINOR7},    {PC_BB, CHORD_MAJOR7}, {PC_C, CHORD_DOMINANT7},
    {PC_F, CHORD_MAJOR7},  {PC_A, CHORD_MINOR7},    {PC_BB, CHORD_MAJOR7}, {PC_C, CHORD_DOMINANT7},
    {PC_D, CHORD_MINOR7},  {PC_BB, CHORD_MAJOR7},   {PC_G, CHORD_MINOR7},  {PC_C, CHORD_DOMINANT7},
};

// In eighths: the piano pushes the second chord ahead of beat three; the bass walks root,
// fifth, octave.
constexpr Hit COMP[] = {{0, 3, 0}, {3, 5, 0}};
constexpr Hit WALK[] = {{0, 3, 0}, {3, 1, 7}, {4, 2, 12}, {6, 2, 7}};
constexpr Hit HELD[] = {{0, 8, 0}};

// In sixteenths.
constexpr DrumLine GROOVE[] = {
    {DRUM_KICK, "7.........6....."},
    {DRUM_SIDE_STICK, "....6.......6..."},
    {DRUM_CLOSED_HAT, "4.3.4.3.4.3.4.3."},
};
constexpr DrumLine GROOVE_MIDDLE[] = {
    {DRUM_KICK, "7.........6....."},
    {DRUM_SIDE_STICK, "....6.......6..."},
    {DRUM_RIDE, "5.3.5.3.5.3.5.3."},
    {DRUM_SHAKER, "..3...3...3...3."},
};
constexpr DrumLine FILL[] = {
    {DRUM_KICK, "7.........6....."},       {DRUM_SIDE_STICK, "....6..........."},
    {DRUM_CLOSED_HAT, "4.3.4.3........."}, {DRUM_HIGH_TOM, "........5.4....."},
    {DRUM_MID_TOM, "............5..."},    {DRUM_LOW_TOM, "..............5."},
};
constexpr DrumLine SECTION_START[] = {{DRUM_CRASH, "5..............."}};

} // namespace

Score IntroMusic() {
    Part vibes{"Vibraphone", 0, PROGRAM_VIBRAPHONE, 119, 64, {}};
    Part flute{"Flute", 1, PROGRAM_FLUTE, 113, 72, {}};
    Part piano{"Electric piano", 2, PROGRAM_ELECTRIC_PIANO, 95, 44, {}};
    Part bass{"Bass", 3, PROGRAM_ACOUSTIC_BASS, 119, 64, {}};
    Part pad{"Pad", 4, PROGRAM_WARM_PAD, 83, 84, {}};
    Part drums{"Drums", 9, 0, 107, 64, {}};

    int tick = AddMelody(vibes, F_MAJOR, 0, EIGHTH, OPENING, 88);
    tick = AddMelody(vibes, F_MAJOR, tick, EIGHTH, CLOSE, 88);
    tick = AddMelody(flute, F_MAJOR, tick, EIGHTH, MIDDLE, 84);
    tick = AddMelody(vibes, F_MAJOR, tick, EIGHTH, OPENING, 88);
    AddMelody(vibes, F_MAJOR, tick, EIGHTH, TURNAROUND, 88);

    for (int bar = 0; bar < BARS; ++bar) {
        const int barTick = bar * BAR;
        const bool middle = bar / SECTION_BARS == 1;
        AddChord(piano, CHORDS[bar], 53, barTick, EIGHTH, COMP, 60);
        AddBass(bass, CHORDS[bar], 33, barTick, EIGHTH, WALK, 90);
        if (bar >= SECTION_BARS) {
            AddChord(pad, CHORDS[bar], 60, barTick, EIGHTH, HELD, 52);
        }
        if (bar % SECTION_BARS == 0) {
            AddDrums(drums, barTick, SIXTEENTH, SECTION_START);
        }
        if (bar % SECTION_BARS == SECTION_BARS - 1) {
            AddDrums(drums, barTick, SIXTEENTH, FILL);
        } else {
            AddDrums(drums, barTick, SIXTEENTH,
                     middle ? std::span<const DrumLine>(GROOVE_MIDDLE)
                            : std::span<const DrumLine>(GROOVE));
        }
    }
    return {
        TICKS_PER_QUARTER, MICROS_PER_QUARTER, BARS * BAR, {vibes, flute, piano, bass, pad, drums}};
}
