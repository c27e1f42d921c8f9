#include "sound_effects.h"

// Pitches are MIDI keys times 100: 6000 is middle C, 6900 is A at 440 Hz.
std::vector<SoundEffect> SoundEffects() {
    // clang-format off
    return {
        // Heard several times a second while eating: soft, short and pitched just above the music.
        {"pill.wav", 13818 /* -7.5 dBFS */, {
            // start length from  to    timbre         level attack release halfLife
            {0,    80,   7600, 8300, TIMBRE_MELLOW, 100, 3,  25,  30},
        }},
        // A warbling climb of two octaves.
        {"LargePill.wav", 6690 /* -13.8 dBFS */, {
            {0,    300,  6000, 8400, TIMBRE_HOLLOW, 100, 5,  60,  0,   16, 80},
            {0,    300,  7200, 9600, TIMBRE_SINE,   30,  5,  60,  0,   16, 80},
        }},
        // A falling gulp, then a major arpeggio.
        {"gotghost.wav", 8819 /* -11.4 dBFS */, {
            {0,    90,   7400, 5600, TIMBRE_MELLOW, 100, 3,  20,  0},
            {90,   70,   7200, 7200, TIMBRE_HOLLOW, 70,  3,  15,  80},
            {160,  70,   7600, 7600, TIMBRE_HOLLOW, 70,  3,  15,  80},
            {230,  70,   7900, 7900, TIMBRE_HOLLOW, 70,  3,  15,  80},
            {300,  100,  8400, 8400, TIMBRE_HOLLOW, 70,  3,  40,  80},
        }},
        // A wail sinking over two and a half octaves, then two low bloops; within the 1.25 s animation.
        {"PlayDie.wav", 6690 /* -13.8 dBFS */, {
            {0,    1000, 8100, 5000, TIMBRE_HOLLOW, 100, 15, 150, 0,   6,  70},
            {0,    1000, 6900, 3800, TIMBRE_SINE,   40,  15, 150, 0,   6,  70},
            {1010, 80,   5000, 4500, TIMBRE_MELLOW, 80,  8,  30,  0},
            {1100, 100,  4300, 3800, TIMBRE_MELLOW, 80,  8,  40,  0},
        }},
        // A bright run up to the high tonic over I - V7 - I; the game waits for it.
        {"newlevel.wav", 10243 /* -10.1 dBFS */, {
            {0,    130,  7900, 7900, TIMBRE_HOLLOW, 80,  3,  30,  150},
            {130,  130,  8400, 8400, TIMBRE_HOLLOW, 80,  3,  30,  150},
            {260,  130,  8800, 8800, TIMBRE_HOLLOW, 80,  3,  30,  150},
            {390,  130,  8600, 8600, TIMBRE_HOLLOW, 80,  3,  30,  150},
            {520,  130,  8800, 8800, TIMBRE_HOLLOW, 80,  3,  30,  150},
            {650,  195,  9100, 9100, TIMBRE_HOLLOW, 80,  3,  40,  150},
            {845,  650,  9600, 9600, TIMBRE_HOLLOW, 80,  3,  250, 300},
            {0,    520,  6000, 6000, TIMBRE_MELLOW, 20,  10, 60,  0},
            {0,    520,  6400, 6400, TIMBRE_MELLOW, 20,  10, 60,  0},
            {0,    520,  6700, 6700, TIMBRE_MELLOW, 20,  10, 60,  0},
            {0,    520,  4800, 4800, TIMBRE_SINE,   35,  10, 60,  0},
            {520,  325,  5500, 5500, TIMBRE_MELLOW, 20,  10, 60,  0},
            {520,  325,  5900, 5900, TIMBRE_MELLOW, 20,  10, 60,  0},
            {520,  325,  6200, 6200, TIMBRE_MELLOW, 20,  10, 60,  0},
            {520,  325,  6500, 6500, TIMBRE_MELLOW, 20,  10, 60,  0},
            {520,  325,  4300, 4300, TIMBRE_SINE,   35,  10, 60,  0},
            {845,  650,  6000, 6000, TIMBRE_MELLOW, 20,  10, 250, 0},
            {845,  650,  6400, 6400, TIMBRE_MELLOW, 20,  10, 250, 0},
            {845,  650,  6700, 6700, TIMBRE_MELLOW, 20,  10, 250, 0},
            {845,  650,  4800, 4800, TIMBRE_SINE,   35,  10, 250, 0},
        }},
        // A slowing minor line, E D C B A, over i - VI - V - i; the game waits for it.
        {"gameover.wav", 11761 /* -8.9 dBFS */, {
            {0,    300,  7600, 7600, TIMBRE_MELLOW, 90,  15, 60,  0,   5,  15},
            {300,  300,  7400, 7400, TIMBRE_MELLOW, 90,  15, 60,  0,   5,  15},
            {600,  320,  7200, 7200, TIMBRE_MELLOW, 90,  15, 60,  0,   5,  15},
            {920,  360,  7100, 7100, TIMBRE_MELLOW, 90,  15, 60,  0,   5,  15},
            {1280, 620,  6900, 6860, TIMBRE_MELLOW, 90,  15, 400, 0,   5,  15},
            {0,    600,  5700, 5700, TIMBRE_MELLOW, 22,  20, 80,  0},
            {0,    600,  6000, 6000, TIMBRE_MELLOW, 22,  20, 80,  0},
            {0,    600,  6400, 6400, TIMBRE_MELLOW, 22,  20, 80,  0},
            {600,  320,  5300, 5300, TIMBRE_MELLOW, 22,  20, 80,  0},
            {600,  320,  5700, 5700, TIMBRE_MELLOW, 22,  20, 80,  0},
            {600,  320,  6000, 6000, TIMBRE_MELLOW, 22,  20, 80,  0},
            {920,  360,  5200, 5200, TIMBRE_MELLOW, 22,  20, 80,  0},
            {920,  360,  5600, 5600, TIMBRE_MELLOW, 22,  20, 80,  0},
            {920,  360,  5900, 5900, TIMBRE_MELLOW, 22,  20, 80,  0},
            {1280, 620,  4500, 4500, TIMBRE_MELLOW, 22,  20, 400, 0},
            {1280, 620,  5200, 5200, TIMBRE_MELLOW, 22,  20, 400, 0},
            {1280, 620,  5700, 5700, TIMBRE_MELLOW, 22,  20, 400, 0},
            {1280, 620,  6000, 6000, TIMBRE_MELLOW, 22,  20, 400, 0},
        }},
    };
    // clang-format on
}
