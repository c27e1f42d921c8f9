// Checks the committed media files as the game's players will read them.
#include "file_bytes.h"
#include "smf_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

namespace {

// Reads each media file back from disk and checks its layout, level and timing. Wave files are
// taken apart by offset with small byte helpers, while MIDI files go through ParseMidi and are
// checked as lists of events. The fixtures load the file named by the test parameter afresh for
// each test, and a file that cannot be read arrives as empty bytes, so the tests check size or
// presence before they index.
const std::filesystem::path MEDIA = MEDIA_DIR;

// Goes from the last byte to the first, so the byte at the offset ends up lowest: 22 56 in hex
// gives 0x5622, which is 22050. There is no bounds check; the caller must know that the bytes
// exist.
uint32_t Little(const std::vector<uint8_t>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[at + static_cast<size_t>(i)];
    }
    return value;
}

std::string Tag(const std::vector<uint8_t>& bytes, size_t at) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(at),
            bytes.begin() + static_cast<std::ptrdiff_t>(at + 4)};
}

std::vector<int> Samples(const std::vector<uint8_t>& bytes) {
    std::vector<int> samples;
    // Data begins after the 44-byte header. Testing at + 1 drops an odd last byte and gives no
    // samples for a file shorter than the header.
    for (size_t at = 44; at + 1 < bytes.size(); at += 2) {
        // The cast to 16 bits restores the sign: 0xFFFF becomes -1, not 65535.
        samples.push_back(static_cast<int16_t>(Little(bytes, at, 2)));
    }
    return samples;
}

struct WaveCase {
    const char* name;
    int minMs;
    int maxMs;
};

// GoogleTest finds this by argument lookup and prints the file name for a failing case instead of
// the raw bytes of the struct.
void PrintTo(const WaveCase& wave, std::ostream* out) {
    *out << wave.name;
}

class WaveFile : public testing::TestWithParam<WaveCase> {
  protected:
    // GetParam can be used in an initialiser because GoogleTest sets the parameter before it
    // constructs the fixture.
    std::vector<uint8_t> bytes = ReadFile(MEDIA / GetParam().name);
};

TEST_P(WaveFile, HeaderDescribesMono16BitPcmAndItsData) {
    // 46 is the header plus one 16-bit sample. It must be an ASSERT, since the reads below would
    // otherwise run past a short file.
    ASSERT_GE(bytes.size(), 46u);
    EXPECT_EQ(Tag(bytes, 0), "RIFF");
    EXPECT_EQ(Little(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(Tag(bytes, 8), "WAVE");
    EXPECT_EQ(Tag(bytes, 12), "fmt ");
    EXPECT_EQ(Little(bytes, 16, 4), 16u);
    EXPECT_EQ(Little(bytes, 20, 2), 1u); // PCM
    EXPECT_EQ(Little(bytes, 22, 2), 1u); // mono
    EXPECT_EQ(Little(bytes, 24, 4), 22050u);
    // Bytes per second: 22050 samples of 2 bytes each.
    EXPECT_EQ(Little(bytes, 28, 4), 44100u);
    EXPECT_EQ(Little(bytes, 32, 2), 2u);
    EXPECT_EQ(Little(bytes, 34, 2), 16u);
    EXPECT_EQ(Tag(bytes, 36), "data");
    EXPECT_EQ(Little(bytes, 40, 4), bytes.size() - 44);
}

TEST_P(WaveFile, LastsAsLongAsItsMoment) {
    // Multiplying before dividing keeps the precision: 1764 samples give 80 ms, within the 60 to
    // 100 allowed for pill.wav.
    const auto ms = static_cast<int>(Samples(bytes).size() * 1000 / 22050);
    EXPECT_GE(ms, GetParam().minMs);
    EXPECT_LE(ms, GetParam().maxMs);
}

// How loud each effect is beside the music is the loudness test's; here only that it stays clear
// of full scale and can be heard at all.
TEST_P(WaveFile, StartsAndEndsSilentPeaksAtMostMinus3DbAndHasNoDc) {
    const std::vector<int> samples = Samples(bytes);
    // An empty list would make front and back undefined and the mean below a division by zero.
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
    int peak = 0;
    long long sum = 0;
    for (int s : samples) {
        peak = std::max(peak, std::abs(s));
        sum += s;
    }
    EXPECT_GE(peak, 3277);  // -20 dBFS
    EXPECT_LE(peak, 23197); // -3 dBFS
    // The mean may be off zero by 4 steps either way. Without the cast the unsigned size would
    // turn a negative sum into a huge positive one.
    EXPECT_LE(std::llabs(sum / static_cast<long long>(samples.size())), 4);
}

// The two blocking jingles hold the game still, so they are capped at two seconds; the death
// wail must end within the 1.25 s death animation.
INSTANTIATE_TEST_SUITE_P(
    Effects, WaveFile,
    testing::Values(WaveCase{"pill.wav", 60, 100}, WaveCase{"LargePill.wav", 250, 350},
                    WaveCase{"gotghost.wav", 350, 450}, WaveCase{"PlayDie.wav", 1100, 1250},
                    WaveCase{"newlevel.wav", 800, 2000}, WaveCase{"gameover.wav", 800, 2000}),
    [](const testing::TestParamInfo<WaveCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so the name is cut at the
        // dot: pill.wav becomes pill.
        const std::string name = info.param.name;
        return name.substr(0, name.find('.'));
    });

bool IsEndOfTrack(const MidiEvent& event) {
    return event.status == 0xFF && event.metaType == 0x2F;
}
bool IsNoteOn(const MidiEvent& event) {
    return (event.status & 0xF0) == 0x90 && event.data2 > 0;
}
// MIDI allows a release to be written as a note-on with velocity 0, so both forms count here and
// IsNoteOn excludes the second.
bool IsNoteOff(const MidiEvent& event) {
    return (event.status & 0xF0) == 0x80 || ((event.status & 0xF0) == 0x90 && event.data2 == 0);
}

class MidiPiece : public testing::TestWithParam<const char*> {
  protected:
    std::optional<MidiFile> file = ParseMidi(ReadFile(MEDIA / GetParam()));
};

TEST_P(MidiPiece, IsFormatOneWithEveryTrackEndingTogether) {
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->format, 1);
    EXPECT_EQ(file->declaredTracks, static_cast<int>(file->tracks.size()));
    EXPECT_GT(file->division, 0);
    EXPECT_LT(file->division, 0x8000); // ticks per quarter, not SMPTE
    ASSERT_FALSE(file->tracks.empty());
    for (const std::vector<MidiEvent>& track : file->tracks) {
        ASSERT_FALSE(track.empty());
        EXPECT_TRUE(IsEndOfTrack(track.back()));
        // Together with the check on the last event, this rules out an end marker in the middle of
        // a track.
        EXPECT_EQ(std::count_if(track.begin(), track.end(), IsEndOfTrack), 1);
        EXPECT_EQ(track.back().tick, file->tracks.front().back().tick);
    }
}

TEST_P(MidiPiece, ReleasesEveryNoteAndNeverRestrikesAHeldOne) {
    ASSERT_TRUE(file.has_value());
    for (const std::vector<MidiEvent>& track : file->tracks) {
        // A new set for each track means a note must be released in the same track that struck it.
        std::set<int> held;
        for (const MidiEvent& event : track) {
            // The channel sits above the 7-bit key, so equal keys on two channels stay apart:
            // channel 9, key 36 gives 0x924.
            const int key = (event.status & 0x0F) << 8 | event.data1;
            if (IsNoteOn(event)) {
                // Insert reports false when the key is already held. Events are taken in stored
                // order, so a note repeated at one tick needs its release placed before the new
                // strike.
                EXPECT_TRUE(held.insert(key).second)
                    << "key " << event.data1 << " at " << event.tick;
            } else if (IsNoteOff(event)) {
                // Erase returns 0 for a release that has no strike before it.
                EXPECT_EQ(held.erase(key), 1u) << "key " << event.data1 << " at " << event.tick;
            }
        }
        EXPECT_TRUE(held.empty());
    }
}

// The game restarts a piece as soon as it ends, so it must neither start nor end in silence.
TEST_P(MidiPiece, LastsAboutAMinuteAndSoundsFromStartToEnd) {
    ASSERT_TRUE(file.has_value());
    ASSERT_FALSE(file->tracks.empty());
    std::vector<const MidiEvent*> tempos;
    // Stays -1 when no note is found, which then fails the check for a start at tick 0.
    int firstOn = -1;
    int lastOff = 0;
    for (const std::vector<MidiEvent>& track : file->tracks) {
        for (const MidiEvent& event : track) {
            if (event.status == 0xFF && event.metaType == 0x51) {
                tempos.push_back(&event);
            } else if (IsNoteOn(event) && (firstOn < 0 || event.tick < firstOn)) {
                firstOn = event.tick;
            } else if (IsNoteOff(event)) {
                lastOff = std::max(lastOff, event.tick);
            }
        }
    }
    // With just one tempo, at tick 0, the whole length can be worked out by a single
    // multiplication below.
    ASSERT_EQ(tempos.size(), 1u);
    ASSERT_EQ(tempos[0]->data.size(), 3u);
    EXPECT_EQ(tempos[0]->tick, 0);
    // The tempo is stored high byte first, unlike the wave fields: 09 89 68 in hex is 625000
    // microseconds a quarter, or 96 beats a minute.
    const long long micros =
        tempos[0]->data[0] << 16 | tempos[0]->data[1] << 8 | tempos[0]->data[2];
    const int endTick = file->tracks.front().back().tick;
    // Ticks over division are quarters, so 96 quarters at 625000 microseconds last 60 seconds.
    const double seconds = endTick * micros / 1e6 / file->division;
    EXPECT_GE(seconds, 45.0);
    EXPECT_LE(seconds, 90.0);
    EXPECT_EQ(firstOn, 0);
    // The last release may come at most one quarter before the end.
    EXPECT_GE(lastOff, endTick - file->division);
}

TEST_P(MidiPiece, PlaysDrumsAndAtLeastThreeChosenInstruments) {
    ASSERT_TRUE(file.has_value());
    std::set<int> programmed;
    std::set<int> unprogrammedNotes;
    bool drums = false;
    for (const std::vector<MidiEvent>& track : file->tracks) {
        for (const MidiEvent& event : track) {
            const int channel = event.status & 0x0F;
            if ((event.status & 0xF0) == 0xC0) {
                programmed.insert(channel);
            } else if (IsNoteOn(event)) {
                drums = drums || channel == 9;
                // Tracks are read one after another, so a channel's program change must come
                // earlier in this reading order than its first note.
                if (channel != 9 && !programmed.contains(channel)) {
                    unprogrammedNotes.insert(channel);
                }
            }
        }
    }
    EXPECT_TRUE(drums);
    EXPECT_TRUE(unprogrammedNotes.empty());
    // A program set on the percussion channel does not count towards the three instruments.
    programmed.erase(9);
    EXPECT_GE(programmed.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Music, MidiPiece, testing::Values("INTRO.MID", "CHASE.MID"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             const std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
