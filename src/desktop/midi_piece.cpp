/*
 * Turns the bytes of a MIDI file into one list of events ordered by tick. ReadMidiFile loads the
 * bytes and ReadMidiPiece checks the header, works out the length of a tick and cuts out each
 * track, whose events ReadTrack appends to the shared list before a stable sort merges them. All
 * reading goes through a cursor whose mark for reading past the end stays set, so several fields
 * can be read before one check.
 */
#include "desktop/midi_piece.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace glomper::desktop {
namespace {

constexpr uint8_t NOTE_ON = 0x90;
constexpr uint8_t SYSTEM = 0xF0;
constexpr uint8_t META = 0xFF;
constexpr uint8_t META_TEMPO = 0x51;
constexpr uint8_t META_END = 0x2F;

// The bytes of a file, read from the front; a read past the end gives zeros and marks it.
struct Bytes {
    std::span<const uint8_t> data;
    size_t at = 0;
    bool past = false;

    bool Left() const { return at < data.size(); }
    uint8_t Byte() {
        if (!Left()) {
            past = true;
            return 0;
        }
        return data[at++];
    }
    // Big-endian, as MIDI files store their numbers.
    uint32_t Number(int32_t count) {
        uint32_t value = 0;
        for (int32_t i = 0; i < count; ++i) {
            value = value << 8 | Byte();
        }
        return value;
    }
    // Seven bits a byte, the high bit telling that another follows: 0x81 0x48 gives 1 * 128 + 72 =
    // 200. It stops after four bytes, the longest the format allows.
    uint32_t Variable() {
        uint32_t value = 0;
        for (int32_t i = 0; i < 4; ++i) {
            const uint8_t byte = Byte();
            value = value << 7 | (byte & 0x7F);
            if ((byte & 0x80) == 0) {
                break;
            }
        }
        return value;
    }
    // Stops at the end without setting `past`. `at` never exceeds the size, so the subtraction
    // cannot wrap.
    void Skip(uint32_t count) { at += std::min<size_t>(count, data.size() - at); }
    // Moves on only when the id matches, so after a mismatch the caller can still skip those four
    // bytes.
    bool Is(const char (&id)[5]) {
        if (data.size() - at < 4 || !std::equal(id, id + 4, data.begin() + at)) {
            return false;
        }
        at += 4;
        return true;
    }
};

// Program change and channel pressure carry one data byte, the other channel messages two.
int32_t DataBytes(uint8_t status) {
    const uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// One track's events into `events`; its end's tick.
uint64_t ReadTrack(Bytes track, std::vector<MidiEvent>& events) {
    uint64_t tick = 0;
    uint8_t running = 0;
    while (track.Left()) {
        // Kept apart from `tick` until the event has been read whole, so a track cut short ends at
        // its last complete event.
        const uint64_t at = tick + track.Variable();
        uint8_t status = track.Byte();
        if (track.past) {
            break;
        }
        if (status == META) {
            const uint8_t type = track.Byte();
            const uint32_t length = track.Variable();
            if (type == META_END) {
                return at;
            }
            if (type == META_TEMPO && length == 3) {
                // A tempo of 0 is stored as 1, because 0 in this field marks a channel message.
                events.push_back({at, std::max<uint32_t>(track.Number(3), 1), 0, 0, 0});
            } else {
                track.Skip(length);
            }
        } else if (status >= SYSTEM) {
            track.Skip(track.Variable());
        } else {
            uint8_t first = 0;
            if (status < 0x80) {
                first = status; // running status: the byte was the first of the data
                status = running;
            } else {
                first = track.Byte();
            }
            running = status;
            const uint8_t second = DataBytes(status) == 2 ? track.Byte() : 0;
            // After 90 3C 40, the bytes 3E 40 following the next delta time are another 0x90
            // message. Data bytes before the first status find `running` at 0 and are dropped
            // here.
            if (status >= 0x80 && !track.past) {
                events.push_back({at, 0, status, first, second});
            }
        }
        if (track.past) {
            break;
        }
        tick = at;
    }
    return tick;
}

} // namespace

// With a time code the unit is a second, so the tempo has no effect. Otherwise 480 ticks a quarter
// note at 500000 gives about 1041.7 microseconds.
double MidiPiece::TickUs(uint32_t tempoUs) const {
    return (timeCode ? 1e6 : double(tempoUs)) / ticksPerUnit;
}

// A note-on with velocity 0 is a note-off in MIDI, so it does not count.
bool MidiPiece::HasNotes() const {
    return std::any_of(events.begin(), events.end(), [](const MidiEvent& event) {
        return event.tempoUs == 0 && (event.status & 0xF0) == NOTE_ON && event.second > 0;
    });
}

std::optional<MidiPiece> ReadMidiPiece(std::span<const uint8_t> bytes) {
    Bytes file{bytes};
    if (!file.Is("MThd")) {
        return std::nullopt;
    }
    const uint32_t headerLength = file.Number(4);
    file.Number(2); // the format: every track is read as one of a piece
    const uint32_t tracks = file.Number(2);
    const uint32_t division = file.Number(2);
    // The length must be at least 6 for the subtraction below not to wrap.
    if (file.past || headerLength < 6 || (division & 0x7FFF) == 0) {
        return std::nullopt;
    }
    file.Skip(headerLength - 6);
    MidiPiece piece;
    piece.timeCode = (division & 0x8000) != 0;
    // For a time code the high byte is the negated frame rate and the low byte the ticks a frame:
    // 0xE728 gives (256 - 231) * 40 = 1000 ticks a second.
    piece.ticksPerUnit =
        piece.timeCode ? uint32_t(256 - (division >> 8)) * (division & 0xFF) : division;
    // Reached by a time code with no ticks a frame; TickUs divides by this value.
    if (piece.ticksPerUnit == 0) {
        return std::nullopt;
    }
    for (uint32_t track = 0; track < tracks && file.Left(); ++track) {
        // Chunks of other kinds may stand between tracks and are passed over by their own length.
        while (file.Left() && !file.Is("MTrk")) {
            file.Skip(4);
            file.Skip(file.Number(4));
        }
        const uint32_t length = file.Number(4);
        // The declared length may run past the file, so the track is cut to the bytes there are.
        const size_t start = std::min(file.at, bytes.size());
        const size_t size = std::min<size_t>(length, bytes.size() - start);
        piece.endTick =
            std::max(piece.endTick, ReadTrack({bytes.subspan(start, size)}, piece.events));
        file.Skip(length);
    }
    // The tracks merged in time, each keeping its order.
    std::stable_sort(piece.events.begin(), piece.events.end(),
                     [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });
    return piece;
}

std::optional<MidiPiece> ReadMidiFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // A file that did not open stops here; an empty one goes on and is refused for want of a
    // header.
    if (!in.good() && !in.eof()) {
        return std::nullopt;
    }
    return ReadMidiPiece(bytes);
}

} // namespace glomper::desktop
