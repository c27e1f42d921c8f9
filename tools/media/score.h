#pragma once

#include <string>
#include <vector>

struct Note {
    int tick;
    int length;
    int key;
    int velocity;
};

// One instrument on one MIDI channel; channel 9 is General MIDI percussion.
struct Part {
    std::string name;
    int channel;
    int program;
    int volume;
    int pan;
    std::vector<Note> notes;
};

// A piece in one tempo and 4/4; lengthTicks is where it ends, which is where its loop restarts.
struct Score {
    int ticksPerQuarter;
    int microsPerQuarter;
    int lengthTicks;
    std::vector<Part> parts;
};
