/*
 * Encodes a score as a format 1 MIDI file: a header, a track for the tempo and time signature,
 * then one track for each part. TempoTrack and PartTrack produce events that carry an absolute
 * tick and their finished bytes, in no particular order of time. PutTrack sorts them, turns ticks
 * into delta times and puts the length in front. All tracks end at the score's lengthTicks, which
 * keeps them equally long when the piece loops.
 */
#include "smf_writer.h"

#include <algorithm>
#include <string_view>

namespace {

// At one tick, set-up comes first, then releases, then new notes, then the end of the track.
enum EventRank { RANK_SETUP, RANK_NOTE_OFF, RANK_NOTE_ON, RANK_END };

// Tick, rank and key serve only to sort; bytes is what reaches the file, without the delta time,
// which is unknown until the events are in order.
struct Event {
    int tick;
    EventRank rank;
    int key;
    std::vector<uint8_t> bytes;
};

constexpr uint8_t META = 0xFF;
constexpr uint8_t META_TRACK_NAME = 0x03;
constexpr uint8_t META_END_OF_TRACK = 0x2F;
constexpr uint8_t META_TEMPO = 0x51;
constexpr uint8_t META_TIME_SIGNATURE = 0x58;
constexpr uint8_t CONTROL_VOLUME = 7;
constexpr uint8_t CONTROL_PAN = 10;

void PutBig(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// The groups come out lowest first and are written back to front, with the top bit on all but the
// last: 480 gives 0x60 and 3, written as 0x83 0x60. Five groups hold any 32-bit value, and the do
// loop makes 0 write its one byte.
void PutVariable(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1) {
        out.push_back(static_cast<uint8_t>(groups[--count] | 0x80));
    }
    out.push_back(groups[0]);
}

Event Meta(int tick, EventRank rank, uint8_t type, std::vector<uint8_t> data) {
    std::vector<uint8_t> bytes = {META, type};
    PutVariable(bytes, static_cast<uint32_t>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return {tick, rank, 0, bytes};
}

Event TrackName(std::string_view name) {
    return Meta(0, RANK_SETUP, META_TRACK_NAME, {name.begin(), name.end()});
}

// The first data byte doubles as the sort key, which for notes is the note number, so data must
// not be empty.
Event Channel(int tick, EventRank rank, int status, int channel, std::vector<uint8_t> data) {
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(status | channel)};
    bytes.insert(bytes.end(), data.begin(), data.end());
    return {tick, rank, data.front(), bytes};
}

// Events may come in any order, but none may lie beyond endTick, or it would sort behind the
// end-of-track event. A note released exactly at endTick is fine, as its rank puts it first.
void PutTrack(std::vector<uint8_t>& out, std::vector<Event> events, int endTick) {
    events.push_back(Meta(endTick, RANK_END, META_END_OF_TRACK, {}));
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        if (a.tick != b.tick) {
            return a.tick < b.tick;
        }
        if (a.rank != b.rank) {
            return a.rank < b.rank;
        }
        // Set-up events compare equal, so the stable sort keeps them as listed, with the track
        // name first. Notes at one tick go by key, which makes the output independent of the order
        // in which they were added.
        return a.rank != RANK_SETUP && a.key < b.key;
    });
    std::vector<uint8_t> body;
    int last = 0;
    for (const Event& event : events) {
        // The delta is unsigned in the file, so this relies on the sort; the first event counts
        // from tick 0.
        PutVariable(body, static_cast<uint32_t>(event.tick - last));
        body.insert(body.end(), event.bytes.begin(), event.bytes.end());
        last = event.tick;
    }
    // The length stands before the body, so the body is built apart and measured first.
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    PutBig(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
}

std::vector<Event> TempoTrack(const Score& score) {
    // The tempo event holds three bytes, highest first: 625000 is written as 0x09 0x89 0x68.
    const auto tempo = static_cast<uint32_t>(score.microsPerQuarter);
    return {
        TrackName("Tempo"),
        // 4/4, a click every quarter, eight 32nds per quarter.
        Meta(0, RANK_SETUP, META_TIME_SIGNATURE, {4, 2, 24, 8}),
        Meta(0, RANK_SETUP, META_TEMPO,
             {static_cast<uint8_t>(tempo >> 16), static_cast<uint8_t>(tempo >> 8),
              static_cast<uint8_t>(tempo)}),
    };
}

std::vector<Event> PartTrack(const Part& part) {
    std::vector<Event> events = {
        TrackName(part.name),
        Channel(0, RANK_SETUP, 0xC0, part.channel, {static_cast<uint8_t>(part.program)}),
        Channel(0, RANK_SETUP, 0xB0, part.channel,
                {CONTROL_VOLUME, static_cast<uint8_t>(part.volume)}),
        Channel(0, RANK_SETUP, 0xB0, part.channel, {CONTROL_PAN, static_cast<uint8_t>(part.pan)}),
    };
    for (const Note& note : part.notes) {
        const auto key = static_cast<uint8_t>(note.key);
        events.push_back(Channel(note.tick, RANK_NOTE_ON, 0x90, part.channel,
                                 {key, static_cast<uint8_t>(note.velocity)}));
        // When a note ends on the tick where the same key starts again, the ranks put this release
        // before the new note-on, so the new note is not cut off.
        events.push_back(
            Channel(note.tick + note.length, RANK_NOTE_OFF, 0x80, part.channel, {key, 64}));
    }
    return events;
}

} // namespace

std::vector<uint8_t> EncodeMidi(const Score& score) {
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
    // The header's length: three 16-bit fields, which are the format, the track count and the
    // ticks per quarter.
    PutBig(out, 6, 4);
    PutBig(out, 1, 2);
    // One more than the parts, for the tempo track.
    PutBig(out, static_cast<uint32_t>(score.parts.size() + 1), 2);
    PutBig(out, static_cast<uint32_t>(score.ticksPerQuarter), 2);
    PutTrack(out, TempoTrack(score), score.lengthTicks);
    for (const Part& part : score.parts) {
        PutTrack(out, PartTrack(part), score.lengthTicks);
    }
    return out;
}
