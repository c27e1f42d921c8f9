/*
 * Builds the chase piece as a score of five parts from constant tables. The lead is laid end to
 * end, each phrase starting at the tick where the last one stopped, while bass, strings, pizzicato
 * and drums are added bar by bar from the chord table and the section the bar falls in. The two
 * ways meet only because the phrases add up to exactly 32 bars, so a change to a step's length
 * shifts the later melody against its chords.
 */
#include "arrange.h"
#include "music.h"

// 32 bars at 128 beats a minute: a minute exactly. Four sections of eight bars: the theme, the
// theme with a pizzicato ostinato, a singing middle over a syncopated groove, and a breakdown
// that builds on the dominant and runs down into the theme's first note.
namespace {

constexpr int BARS = 32;
constexpr int SECTION_BARS = 8;
// 468750, with no remainder, so the 128 quarters last 60 seconds without rounding.
constexpr int MICROS_PER_QUARTER = 60000000 / 128;

// General MIDI programs, counted from 0.
constexpr int PROGRAM_SYNTH_BASS = 38;
constexpr int PROGRAM_PIZZICATO = 45;
constexpr int PROGRAM_STRINGS = 48;
constexpr int PROGRAM_SQUARE_LEAD = 80;

// Key 74 is D5. Degree -3 is the A below it, key 69, and degree -1 with a shift of 1 is C sharp,
// key 73, the third of the A major chord.
constexpr Scale D_MINOR = {74, MODE_MINOR};
constexpr int R = DEGREE_REST;

// Degrees of D natural minor from D5, in sixteenths; a shift of 1 gives the dominant chords'
// raised notes. The call opens each four bars of the theme.
constexpr Step CALL[] = {{-3, 2}, {0, 2}, {2, 2}, {4, 4}, {3, 2}, {2, 2}, {1, 2}};
// Each row of a phrase is one bar and adds up to 16 steps. The call fills one bar and this answer
// three, as do the two endings below, so any of them completes four bars.
constexpr Step ANSWER[] = {
    {2, 4}, {0, 4},  {R, 4}, {-3, 2}, {-1, 2},                 //
    {0, 2}, {-2, 2}, {0, 2}, {2, 4},  {0, 2},  {2, 2}, {3, 2}, //
    {1, 6}, {-1, 2}, {1, 2}, {3, 2},  {1, 4},                  //
};
// Ends the theme's first statement on the dominant.
constexpr Step RISE[] = {
    {2, 4}, {4, 4}, {7, 6}, {6, 2},                     //
    {5, 4}, {4, 2}, {3, 2}, {0, 4}, {3, 2}, {5, 2},     //
    {4, 6}, {3, 2}, {1, 2}, {3, 2}, {1, 2}, {-1, 2, 1}, //
};
// Ends the second statement higher, falling through the dominant seventh.
constexpr Step PEAK[] = {
    {2, 2},    {1, 2}, {2, 2}, {4, 2},     {7, 6}, {8, 2}, //
    {7, 4},    {5, 4}, {3, 4}, {5, 2},     {4, 2},         //
    {6, 4, 1}, {4, 4}, {1, 4}, {-1, 4, 1},                 //
};
// Long notes over the syncopated middle section.
constexpr Step SONG[] = {
    {7, 6}, {6, 2},    {5, 4},    {2, 4}, //
    {3, 6}, {4, 2},    {3, 4},    {1, 4}, //
    {8, 6}, {7, 2},    {6, 4},    {4, 4}, //
    {7, 8}, {4, 4},    {2, 4},            //
    {7, 6}, {6, 2},    {5, 4},    {7, 4}, //
    {8, 6}, {9, 2},    {8, 4},    {6, 4}, //
    {7, 4}, {5, 4, 1}, {3, 4, 1}, {1, 4}, //
    {4, 4}, {6, 4, 1}, {8, 8},            //
};
// Short calls answered by the ostinato, a climb, and a run down to the theme's first note.
constexpr Step BREAKDOWN[] = {
    {R, 8},  {4, 2},    {7, 2}, {4, 2},    {2, 2},                 //
    {0, 8},  {R, 8},                                               //
    {R, 8},  {5, 2},    {7, 2}, {5, 2},    {2, 2},                 //
    {1, 8},  {R, 8},                                               //
    {R, 8},  {3, 2},    {5, 2}, {7, 2},    {5, 2},                 //
    {7, 8},  {5, 4},    {3, 4},                                    //
    {4, 4},  {6, 4, 1}, {8, 4}, {10, 4},                           //
    {11, 4}, {10, 2},   {8, 2}, {6, 2, 1}, {4, 2}, {3, 2}, {1, 2}, //
};

// The lead grows louder through the first three sections and steps back for the breakdown.
struct Phrase {
    // Only a view: the steps stay in the constant arrays above, which live as long as the program.
    std::span<const Step> steps;
    int velocity;
};
// Four times one bar and three, then eight and eight: 32 bars.
constexpr Phrase LEAD_LINE[] = {
    {CALL, 90},  {ANSWER, 90},    {CALL, 90}, {RISE, 90}, //
    {CALL, 96},  {ANSWER, 96},    {CALL, 96}, {PEAK, 96}, //
    {SONG, 100}, {BREAKDOWN, 92},                         //
};

// Four bars to a row and two rows to a section. The melody's raised notes rely on these chords: in
// the seventh bar of the middle section, B natural and G sharp belong to the E seventh. A missing
// entry would silently become C major, as both enums start at zero.
constexpr Chord CHORDS[BARS] = {
    {PC_D, CHORD_MINOR},  {PC_D, CHORD_MINOR}, {PC_BB, CHORD_MAJOR},    {PC_C, CHORD_MAJOR},
    {PC_D, CHORD_MINOR},  {PC_D, CHORD_MINOR}, {PC_G, CHORD_MINOR},     {PC_A, CHORD_MAJOR},
    {PC_D, CHORD_MINOR},  {PC_D, CHORD_MINOR}, {PC_BB, CHORD_MAJOR},    {PC_C, CHORD_MAJOR},
    {PC_D, CHORD_MINOR},  {PC_D, CHORD_MINOR}, {PC_G, CHORD_MINOR},     {PC_A, CHORD_DOMINANT7},
    {PC_BB, CHORD_MAJOR}, {PC_C, CHORD_MAJOR}, {PC_A, CHORD_MINOR},     {PC_D, CHORD_MINOR},
    {PC_BB, CHORD_MAJOR}, {PC_C, CHORD_MAJOR}, {PC_E, CHORD_DOMINANT7}, {PC_A, CHORD_MAJOR},
    {PC_D, CHORD_MINOR},  {PC_D, CHORD_MINOR}, {PC_BB, CHORD_MAJOR},    {PC_C, CHORD_MAJOR},
    {PC_G, CHORD_MINOR},  {PC_G, CHORD_MINOR}, {PC_A, CHORD_MAJOR},     {PC_A, CHORD_DOMINANT7},
};

// Listed in playing order, because a bar's section is its number divided by 8: bar 17 gives 2, the
// song.
enum Section { SECTION_THEME, SECTION_OSTINATO, SECTION_SONG, SECTION_BREAKDOWN };

// In sixteenths.
constexpr Hit DRIVE[] = {{0, 2, 0}, {2, 2, 0},   {4, 2, 12}, {6, 2, 0},
                         {8, 2, 0}, {10, 2, 12}, {12, 2, 0}, {14, 2, 7}};
// Lengths of 3, 3 and 2 sixteenths, twice, fill the bar. The last number lifts the root by
// semitones: 12 is the octave, 7 the fifth.
constexpr Hit TRESILLO[] = {{0, 3, 0}, {3, 3, 0}, {6, 2, 12}, {8, 3, 0}, {11, 3, 7}, {14, 2, 12}};
constexpr Hit PULSE[] = {{0, 1, 0},  {1, 1, 0},  {2, 1, 12},  {3, 1, 0}, {4, 1, 0},   {5, 1, 0},
                         {6, 1, 12}, {7, 1, 0},  {8, 1, 0},   {9, 1, 0}, {10, 1, 12}, {11, 1, 0},
                         {12, 1, 0}, {13, 1, 0}, {14, 1, 12}, {15, 1, 7}};
constexpr Hit HELD[] = {{0, 16, 0}};
constexpr Hit PUSHED[] = {{0, 6, 0}, {6, 6, 0}, {12, 4, 0}};

// Every pattern has 16 characters, one for each sixteenth of the bar.
constexpr DrumLine ROCK[] = {
    {DRUM_KICK, "9.....6.9.....6."},
    {DRUM_SNARE, "....9.......9..."},
    {DRUM_CLOSED_HAT, "6.4.6.4.6.4.6.4."},
};
constexpr DrumLine ROCK_BUSY[] = {
    {DRUM_KICK, "9.....6.9.....6."},
    {DRUM_SNARE, "....9.......9..."},
    {DRUM_CLOSED_HAT, "6343634363436343"},
};
constexpr DrumLine SYNCOPATED[] = {
    {DRUM_KICK, "9..6..6.9..6..6."},
    {DRUM_SNARE, "....9.......9..."},
    {DRUM_RIDE, "5.4.5.4.5.4.5.4."},
};
constexpr DrumLine SPARSE[] = {
    {DRUM_KICK, "9.......9......."},
    {DRUM_SIDE_STICK, "....5.......5..."},
    {DRUM_CLOSED_HAT, "5.3.5.3.5.3.5.3."},
};
// The snare grows from 3 to 6 within the bar, and the roll that follows goes on from 5 to 8 in
// unbroken sixteenths.
constexpr DrumLine BUILD[] = {
    {DRUM_KICK, "9...9...9...9..."},
    {DRUM_SNARE, "3.3.4.4.5.5.6.6."},
    {DRUM_OPEN_HAT, "..4...4...4...4."},
};
constexpr DrumLine ROLL[] = {
    {DRUM_KICK, "9...9...9...9..."},
    {DRUM_SNARE, "5555666677778888"},
};
// One beat for each drum, from the snare down through the toms.
constexpr DrumLine FILL[] = {
    {DRUM_KICK, "9..............."},      {DRUM_SNARE, "9.8............."},
    {DRUM_HIGH_TOM, "....8.7........."},  {DRUM_MID_TOM, "........8.7....."},
    {DRUM_FLOOR_TOM, "............9.8."},
};
// Laid over the section's own pattern; no other pattern uses the crash, so the two never strike
// the same key.
constexpr DrumLine SECTION_START[] = {{DRUM_CRASH, "8..............."}};

// Expects a bar from 0 to 7. The roll falls under the melody's climb and the fill under its run
// down.
void AddBreakdownDrums(Part& drums, int barInSection, int barTick) {
    if (barInSection < 4) {
        AddDrums(drums, barTick, SIXTEENTH, SPARSE);
    } else if (barInSection < 6) {
        AddDrums(drums, barTick, SIXTEENTH, BUILD);
    } else if (barInSection == 6) {
        AddDrums(drums, barTick, SIXTEENTH, ROLL);
    } else {
        AddDrums(drums, barTick, SIXTEENTH, FILL);
    }
}

} // namespace

Score ChaseMusic() {
    // Each part has its own channel, so the programs do not replace one another; channel 9 is the
    // one General MIDI keeps for percussion.
    Part lead{"Lead", 0, PROGRAM_SQUARE_LEAD, 86, 64, {}};
    Part bass{"Bass", 1, PROGRAM_SYNTH_BASS, 99, 64, {}};
    Part strings{"Strings", 2, PROGRAM_STRINGS, 72, 40, {}};
    Part pizzicato{"Pizzicato", 3, PROGRAM_PIZZICATO, 76, 88, {}};
    Part drums{"Drums", 9, 0, 90, 64, {}};

    int tick = 0;
    for (const Phrase& phrase : LEAD_LINE) {
        // The returned tick carries the melody on: the first call ends at 1920, the first answer
        // at 7680.
        tick = AddMelody(lead, D_MINOR, tick, SIXTEENTH, phrase.steps, phrase.velocity);
    }

    for (int bar = 0; bar < BARS; ++bar) {
        const int barTick = bar * BAR;
        const Chord chord = CHORDS[bar];
        const auto section = static_cast<Section>(bar / SECTION_BARS);
        const int barInSection = bar % SECTION_BARS;
        if (barInSection == 0) {
            AddDrums(drums, barTick, SIXTEENTH, SECTION_START);
        }
        if (section != SECTION_THEME) {
            AddArpeggio(pizzicato, chord, 62, barTick, SIXTEENTH, 16, 64);
        }
        switch (section) {
        case SECTION_THEME:
        case SECTION_OSTINATO:
            // From key 33 upwards the root of A is 33 itself, D is 38 and G is 43, so the bass
            // keeps within one octave before the hits transpose it.
            AddBass(bass, chord, 33, barTick, SIXTEENTH, DRIVE, 100);
            // From key 57 D minor is 57, 62, 65 and B flat major 58, 62, 65: only one note moves,
            // by a semitone.
            AddChord(strings, chord, 57, barTick, SIXTEENTH, HELD, 56);
            AddDrums(drums, barTick, SIXTEENTH, section == SECTION_THEME ? ROCK : ROCK_BUSY);
            break;
        case SECTION_SONG:
            AddBass(bass, chord, 33, barTick, SIXTEENTH, TRESILLO, 100);
            AddChord(strings, chord, 57, barTick, SIXTEENTH, PUSHED, 64);
            AddDrums(drums, barTick, SIXTEENTH, SYNCOPATED);
            break;
        case SECTION_BREAKDOWN:
            AddBass(bass, chord, 33, barTick, SIXTEENTH,
                    barInSection < 4 ? std::span<const Hit>(HELD) : std::span<const Hit>(PULSE),
                    100);
            // Swells from 48 in the first bar of the section to 90 in its eighth.
            AddChord(strings, chord, 57, barTick, SIXTEENTH, HELD, 48 + 6 * barInSection);
            AddBreakdownDrums(drums, barInSection, barTick);
            break;
        }
    }
    return {
        TICKS_PER_QUARTER, MICROS_PER_QUARTER, BARS * BAR, {lead, bass, strings, pizzicato, drums}};
}
