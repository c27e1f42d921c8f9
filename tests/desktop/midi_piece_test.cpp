// The desktop program's reading of MIDI files, done before a piece plays.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "desktop/midi_piece.h"

namespace glomper::desktop {
namespace {

using Bytes = std::vector<uint8_t>;

// A four-letter id, the body's size in four bytes with the highest first, then the body. A body of
// 6 bytes gets the size 00 00 00 06.
Bytes Chunk(const char* id, const Bytes& body) {
    Bytes chunk(id, id + 4);
    const auto size = static_cast<uint32_t>(body.size());
    for (int32_t shift : {24, 16, 8, 0}) {
        chunk.push_back(static_cast<uint8_t>(size >> shift));
    }
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

// The header says format 1, the number of tracks and the ticks in a beat. The count is written in
// one byte, so a file built here can have at most 255 tracks.
Bytes File(const std::vector<Bytes>& tracks, uint16_t division = 96) {
    const auto count = static_cast<uint8_t>(tracks.size());
    Bytes file = Chunk("MThd", {0, 1, 0, count, static_cast<uint8_t>(division >> 8),
                                static_cast<uint8_t>(division)});
    for (const Bytes& track : tracks) {
        const Bytes chunk = Chunk("MTrk", track);
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return file;
}

// The end-of-track event, with no time before it. It moves a piece's end tick but is not counted
// among the events.
const Bytes END = {0x00, 0xFF, 0x2F, 0x00};

Bytes Then(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// One note of a beat (96 ticks, the delta in two bytes), its end by running status.
const Bytes NOTE = {0x00, 0x90, 0x3C, 0x64, 0x81, 0x00, 0x3C, 0x00};

// With read false the file must be refused, and the fields after it are not looked at.
struct PieceCase {
    const char* name;
    Bytes file;
    bool read;
    size_t events;
    uint64_t endTick;
    bool notes;
};

class MidiPieces : public testing::TestWithParam<PieceCase> {};

TEST_P(MidiPieces, ReadAsTheyPlay) {
    const PieceCase& test = GetParam();
    const std::optional<MidiPiece> piece = ReadMidiPiece(test.file);
    ASSERT_EQ(piece.has_value(), test.read);
    // A refused file that was meant to be refused passes the assertion, and there is then no piece
    // to look into.
    if (!piece) {
        return;
    }
    EXPECT_EQ(piece->events.size(), test.events);
    EXPECT_EQ(piece->endTick, test.endTick);
    EXPECT_EQ(piece->HasNotes(), test.notes);
}

// The header chunk takes 14 bytes and the track's id and size 8, so the track's data starts at
// byte 22. The note's end has the delta 81 00, which is 1 * 128 + 0 = 128 ticks, and the piece
// ends there.
const Bytes WHOLE = File({Then(NOTE, END)});

// Cut at 26 bytes, the track still holds its whole note-on, so one event is read; cut at 23 it
// holds just a delta, so none is. Neither cut makes the file unreadable. In TempoAndMeta the tempo
// counts as an event, while the text and the system-exclusive message do not.
INSTANTIATE_TEST_SUITE_P(
    Files, MidiPieces,
    testing::Values(
        PieceCase{"OneNote", WHOLE, true, 2, 128, true},
        PieceCase{"NoNote", File({END}), true, 0, 0, false},
        PieceCase{"CutInItsTrack", Bytes(WHOLE.begin(), WHOLE.begin() + 26), true, 1, 0, true},
        PieceCase{"CutBeforeANote", Bytes(WHOLE.begin(), WHOLE.begin() + 23), true, 0, 0, false},
        PieceCase{"NoHeader", Bytes(WHOLE.begin() + 4, WHOLE.end()), false, 0, 0, false},
        PieceCase{"NoDivision", File({Then(NOTE, END)}, 0), false, 0, 0, false},
        PieceCase{"TempoAndMeta",
                  File({{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x03,
                         0x01, 'x',  0x00, 0xF0, 0x01, 0xF7, 0x60, 0xFF, 0x2F, 0x00}}),
                  true, 1, 96, false}),
    [](const testing::TestParamInfo<PieceCase>& info) { return info.param.name; });

TEST(MidiPiece, TracksAreMergedInTimeEachInItsOrder) {
    // The track given first has its event at tick 96, behind both of the other's at tick 0, so
    // file order alone would fail. The piece ends with the longer track: 0x70 = 112 ticks against
    // 96.
    const Bytes late = {0x60, 0xC1, 0x05, 0x00, 0xFF, 0x2F, 0x00};
    const Bytes early = {0x00, 0xB0, 0x07, 0x64, 0x00, 0xC0, 0x02, 0x70, 0xFF, 0x2F, 0x00};
    const std::optional<MidiPiece> piece = ReadMidiPiece(File({late, early}));
    ASSERT_TRUE(piece.has_value());
    ASSERT_EQ(piece->events.size(), 3u);
    EXPECT_EQ(piece->events[0].status, 0xB0);
    EXPECT_EQ(piece->events[1].status, 0xC0);
    EXPECT_EQ(piece->events[2].status, 0xC1);
    EXPECT_EQ(piece->events[2].tick, 96u);
    EXPECT_EQ(piece->endTick, 112u);
}

TEST(MidiPiece, ATempoIsKeptAtItsTick) {
    const std::optional<MidiPiece> piece =
        ReadMidiPiece(File({{0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x00, 0xFF, 0x2F, 0x00}}));
    ASSERT_TRUE(piece.has_value());
    ASSERT_EQ(piece->events.size(), 1u);
    EXPECT_EQ(piece->events[0].tick, 96u);
    // The bytes 0F 42 40 make 1000000 microseconds a beat, which over 96 ticks is about 10417 a
    // tick.
    EXPECT_EQ(piece->events[0].tempoUs, 1000000u);
    EXPECT_DOUBLE_EQ(piece->TickUs(piece->events[0].tempoUs), 1e6 / 96);
}

} // namespace
} // namespace glomper::desktop
