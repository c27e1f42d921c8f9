// Renders a MIDI file with the effects synthesiser, to look at or listen to a piece where no
// General MIDI synthesiser is at hand: midi-preview IN.MID OUT.wav
#include "arrange.h"
#include "file_bytes.h"
#include "smf_reader.h"
#include "synth.h"
#include "wave_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

namespace {

// Turns the notes of a MIDI file into tones for the effects mixer, which renders them to a wave
// file. Render walks the tracks, keeps the program and volume of each channel, and pairs each
// strike with its release. A finished pair goes to AddNote, which picks a fixed drum sound or a
// voice for the program. One tempo, the first found, converts ticks to milliseconds for the whole
// piece.
constexpr int PERCUSSION_CHANNEL = 9;

struct Voice {
    Timbre timbre;
    int level;
    int halfLifeMs;
};

// A rough stand-in for each General MIDI family of eight programs.
Voice MelodicVoice(int program) {
    constexpr int PIZZICATO = 45;
    // Tested before the families, because 45 / 8 is 5 and would give the sustained string voice.
    if (program == PIZZICATO) {
        return {TIMBRE_BRIGHT, 60, 120};
    }
    switch (program / 8) {
    case 0: // pianos
        return {TIMBRE_MELLOW, 70, 400};
    case 1: // chromatic percussion
        return {TIMBRE_SINE, 80, 300};
    case 4: // basses
        return {TIMBRE_HOLLOW, 90, 0};
    case 5: // strings
    case 6: // ensembles
        return {TIMBRE_BRIGHT, 40, 0};
    case 10: // synth leads
        return {TIMBRE_HOLLOW, 70, 0};
    default: // pipes, pads and the rest
        return {TIMBRE_MELLOW, 60, 0};
    }
}

struct DrumSound {
    DrumKey key;
    int lengthMs;
    // Pitches are MIDI keys times 100, so the kick slides from key 43 to key 28.
    int pitchFrom;
    int pitchTo;
    Timbre timbre;
    int level;
    int halfLifeMs;
};

// clang-format off
constexpr DrumSound DRUM_SOUNDS[] = {
    {DRUM_KICK,       150, 4300,  2800,  TIMBRE_SINE,  140, 60},
    {DRUM_SIDE_STICK, 40,  12000, 12000, TIMBRE_NOISE, 40,  10},
    {DRUM_SNARE,      150, 11500, 11500, TIMBRE_NOISE, 60,  40},
    {DRUM_FLOOR_TOM,  250, 4000,  3500,  TIMBRE_SINE,  100, 80},
    {DRUM_CLOSED_HAT, 50,  13000, 13000, TIMBRE_NOISE, 25,  15},
    {DRUM_LOW_TOM,    250, 4500,  4000,  TIMBRE_SINE,  100, 80},
    {DRUM_OPEN_HAT,   250, 13000, 13000, TIMBRE_NOISE, 25,  80},
    {DRUM_MID_TOM,    250, 5000,  4500,  TIMBRE_SINE,  100, 80},
    {DRUM_CRASH,      900, 12500, 12500, TIMBRE_NOISE, 35,  300},
    {DRUM_HIGH_TOM,   250, 5500,  5000,  TIMBRE_SINE,  100, 80},
    {DRUM_RIDE,       300, 12800, 12800, TIMBRE_NOISE, 20,  100},
    {DRUM_SHAKER,     60,  12800, 12800, TIMBRE_NOISE, 20,  20},
};
// clang-format on

struct ChannelState {
    // These hold for a channel until a program change or a volume controller replaces them.
    int program = 0;
    int volume = 100;
};

struct Sounding {
    int tick;
    int velocity;
};

int MicrosPerQuarter(const MidiFile& file) {
    for (const std::vector<MidiEvent>& track : file.tracks) {
        for (const MidiEvent& event : track) {
            // The size check keeps the three reads below in range; a tempo event of another size
            // is passed over.
            if (event.status == 0xFF && event.metaType == 0x51 && event.data.size() == 3) {
                return event.data[0] << 16 | event.data[1] << 8 | event.data[2];
            }
        }
    }
    // The MIDI default when no tempo is given: 120 quarters a minute.
    return 500000;
}

void AddNote(std::vector<Tone>& tones, int channel, int key, int startMs, int endMs, int gain,
             const ChannelState& state) {
    if (channel == PERCUSSION_CHANNEL) {
        for (const DrumSound& drum : DRUM_SOUNDS) {
            // A percussion key that is not in the table adds no tone. One that is rings for the
            // table's length, whatever the note's own length.
            if (drum.key == key) {
                tones.push_back({startMs, drum.lengthMs, drum.pitchFrom, drum.pitchTo, drum.timbre,
                                 drum.level * gain / 100, 1, 20, drum.halfLifeMs});
            }
        }
        return;
    }
    const Voice voice = MelodicVoice(state.program);
    // Rounding to milliseconds can bring a short note to zero, so it gets at least 10.
    const int lengthMs = std::max(10, endMs - startMs);
    // Gain is a percentage, so level 90 at gain 64 gives 57. The release takes a third of the note
    // up to 40 ms: 30 ms for a note of 90.
    tones.push_back({startMs, lengthMs, key * 100, key * 100, voice.timbre,
                     voice.level * gain / 100, 5, std::min(40, lengthMs / 3), voice.halfLifeMs});
}

std::vector<Tone> Render(const MidiFile& file) {
    const int64_t micros = MicrosPerQuarter(file);
    const auto toMs = [&](int tick) {
        // The 64-bit tempo widens the product, which would soon overflow an int. With a division
        // of 480 and 625000 microseconds a quarter, tick 960 falls at 1250 ms.
        return static_cast<int>(tick * micros / (int64_t{file.division} * 1000));
    };
    // Shared by the tracks, which are read one after another and not merged by time, so a change
    // in a later track does not reach notes of an earlier one.
    std::array<ChannelState, 16> channels{};
    std::vector<Tone> tones;
    for (const std::vector<MidiEvent>& track : file.tracks) {
        std::map<int, Sounding> sounding;
        for (const MidiEvent& event : track) {
            const int kind = event.status & 0xF0;
            const int channel = event.status & 0x0F;
            ChannelState& state = channels[static_cast<size_t>(channel)];
            if (kind == 0xC0) {
                state.program = event.data1;
            } else if (kind == 0xB0 && event.data1 == 7) {
                state.volume = event.data2;
            } else if (kind == 0x90 && event.data2 > 0) {
                // A second strike of a held key replaces the first, which then gives no tone.
                sounding[channel << 8 | event.data1] = {event.tick, event.data2};
            } else if (kind == 0x80 || kind == 0x90) {
                // A 0x90 event gets this far only with velocity 0, which is a release.
                const auto found = sounding.find(channel << 8 | event.data1);
                // A release without a strike is ignored, and a strike never released adds nothing.
                if (found != sounding.end()) {
                    // Velocity and volume each run to 127, and their product is scaled to a
                    // percentage: 88 and 119 give 64. Volume and program are those in force at the
                    // release.
                    const int gain = found->second.velocity * state.volume * 100 / (127 * 127);
                    AddNote(tones, channel, event.data1, toMs(found->second.tick), toMs(event.tick),
                            gain, state);
                    sounding.erase(found);
                }
            }
        }
    }
    return tones;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: midi-preview IN.MID OUT.wav\n");
        return 2;
    }
    const std::vector<uint8_t> bytes = ReadFile(argv[1]);
    const std::optional<MidiFile> file = ParseMidi(bytes);
    // An unreadable file arrives as empty bytes, so it ends here too.
    if (!file) {
        std::fprintf(stderr, "midi-preview: %s is not a readable MIDI file\n", argv[1]);
        return 1;
    }
    const std::vector<Tone> tones = Render(*file);
    return WriteFile(argv[2], EncodeWave(Master(MixTones(tones), PEAK_MINUS_3_DB))) ? 0 : 1;
}
