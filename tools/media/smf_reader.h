#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A channel message (status 0x80 to 0xEF, data2 0 when it has one data byte), a meta event
// (status 0xFF) or a system exclusive message (0xF0 or 0xF7).
struct MidiEvent {
    int tick;
    int status;
    int data1;
    int data2;
    int metaType;
    std::vector<uint8_t> data;
};

struct MidiFile {
    int format;
    int declaredTracks;
    int division;
    std::vector<std::vector<MidiEvent>> tracks;
};

// Nothing when the bytes are not a well-formed Standard MIDI File.
std::optional<MidiFile> ParseMidi(std::span<const uint8_t> bytes);
