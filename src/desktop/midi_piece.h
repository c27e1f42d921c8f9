#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace glomper::desktop {

// One event of a piece at its tick: a channel message, or a new tempo when `tempoUs` is not 0.
struct MidiEvent {
    uint64_t tick;
    uint32_t tempoUs;
    uint8_t status;
    uint8_t first;
    uint8_t second;
};

// A standard MIDI file read whole, before it plays, so that the synthesiser's thread only
// sends what is due: its events in the order they sound, the tracks merged, and where it ends.
struct MidiPiece {
    std::vector<MidiEvent> events;
    uint64_t endTick = 0;
    // Microseconds a tick at a tempo of `tempoUs` a quarter note.
    double TickUs(uint32_t tempoUs) const;
    bool HasNotes() const;

    // Ticks a quarter note, or for a time code, ticks a second.
    uint32_t ticksPerUnit = 1;
    bool timeCode = false;
};

// A quarter note lasts half a second until the piece sets a tempo.
constexpr uint32_t FIRST_TEMPO_US = 500000;

// The piece in `bytes`, or none when they are no MIDI file. A track cut short ends where its
// bytes do.
std::optional<MidiPiece> ReadMidiPiece(std::span<const uint8_t> bytes);
// The same for a file; none when it cannot be read either.
std::optional<MidiPiece> ReadMidiFile(const std::string& path);

} // namespace glomper::desktop
