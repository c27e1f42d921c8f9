/*
 * Decodes a Standard MIDI File in one forward pass and gives up on the whole file at the first
 * malformed piece. ParseMidi reads the header and walks the chunks, handing each track body to
 * ParseTrack, which turns delta times into absolute ticks. Both read through a Reader whose failed
 * flag, once set, stays set, so they can make several reads and test it once before using the
 * results.
 */
#include "smf_reader.h"

#include <cstring>

namespace {

struct Reader {
    std::span<const uint8_t> bytes;
    size_t at = 0;
    bool failed = false;

    // A failure also counts as the end, so loops over the input stop.
    bool AtEnd() const { return failed || at >= bytes.size(); }

    uint32_t Byte() {
        if (at >= bytes.size()) {
            failed = true;
            return 0;
        }
        return bytes[at++];
    }

    uint32_t Big(int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            value = value << 8 | Byte();
        }
        return value;
    }

    // Seven bits a byte, highest group first, with the top bit set on each byte but the last: 0x83
    // 0x60 is 3 * 128 + 96 = 480. The format allows four bytes, so a fourth that still asks for
    // more is a failure.
    uint32_t Variable() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const uint32_t b = Byte();
            value = value << 7 | (b & 0x7F);
            if ((b & 0x80) == 0) {
                return value;
            }
        }
        failed = true;
        return 0;
    }

    // A mismatch leaves the position alone and is no failure, so the caller can still read the
    // same four bytes as something else.
    bool Tag(const char* tag) {
        if (bytes.size() - at < 4 || std::memcmp(bytes.data() + at, tag, 4) != 0) {
            return false;
        }
        at += 4;
        return true;
    }

    std::vector<uint8_t> Take(uint32_t count) {
        // Subtracting cannot wrap because at never passes the size, whereas at + count could
        // overflow where size_t has 32 bits.
        if (bytes.size() - at < count) {
            failed = true;
            return {};
        }
        std::vector<uint8_t> taken(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
        at += count;
        return taken;
    }
};

int DataBytes(int status) {
    // Program change and channel pressure carry one data byte, the other channel messages two.
    const int kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

std::optional<std::vector<MidiEvent>> ParseTrack(std::span<const uint8_t> body) {
    Reader in{body};
    std::vector<MidiEvent> events;
    int tick = 0;
    int running = 0;
    while (!in.AtEnd()) {
        tick += static_cast<int>(in.Variable());
        MidiEvent event{tick, static_cast<int>(in.Byte()), 0, 0, 0, {}};
        if (event.status == 0xFF) {
            event.metaType = static_cast<int>(in.Byte());
            event.data = in.Take(in.Variable());
            running = 0;
        } else if (event.status == 0xF0 || event.status == 0xF7) {
            event.data = in.Take(in.Variable());
            running = 0;
        } else {
            int first = 0;
            // Running status: a byte below 0x80 is already the first data byte and the previous
            // channel status applies. After 0x90 60 100, the bytes 64 100 make another note-on.
            // With no status to reuse, running is 0 and the range check below rejects the event.
            if (event.status < 0x80) {
                first = event.status;
                event.status = running;
            } else {
                first = static_cast<int>(in.Byte());
                running = event.status;
            }
            if (event.status < 0x80 || event.status > 0xEF || first > 0x7F) {
                return std::nullopt;
            }
            event.data1 = first;
            if (DataBytes(event.status) == 2) {
                event.data2 = static_cast<int>(in.Byte());
                if (event.data2 > 0x7F) {
                    return std::nullopt;
                }
            }
        }
        // One test covers the reads above; it must come before push_back, as a failed read yields
        // 0 or no data that would pass for a real event.
        if (in.failed) {
            return std::nullopt;
        }
        events.push_back(event);
    }
    return events;
}

} // namespace

std::optional<MidiFile> ParseMidi(std::span<const uint8_t> bytes) {
    Reader in{bytes};
    if (!in.Tag("MThd") || in.Big(4) != 6) {
        return std::nullopt;
    }
    // Braces guarantee left-to-right evaluation, so the three reads fill format, track count and
    // division in file order; ordinary call arguments would not promise that.
    MidiFile file{
        static_cast<int>(in.Big(2)), static_cast<int>(in.Big(2)), static_cast<int>(in.Big(2)), {}};
    if (in.failed) {
        return std::nullopt;
    }
    while (!in.AtEnd()) {
        const bool isTrack = in.Tag("MTrk");
        if (!isTrack) {
            in.Take(4); // an unknown chunk's tag; its body is skipped below
        }
        const std::vector<uint8_t> body = in.Take(in.Big(4));
        if (in.failed) {
            return std::nullopt;
        }
        // The declared track count is not compared here; tracks holds what was found, and the
        // caller can check the two against each other.
        if (isTrack) {
            std::optional<std::vector<MidiEvent>> events = ParseTrack(body);
            if (!events) {
                return std::nullopt;
            }
            file.tracks.push_back(*events);
        }
    }
    return file;
}
