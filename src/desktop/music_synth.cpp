#include "desktop/music_synth.h"

#include <fluidsynth.h>

#include <algorithm>

namespace glomper::desktop {
namespace {

// The synthesiser renders in blocks of this many frames: an event takes effect at a block's start.
constexpr uint64_t BLOCK_FRAMES = 64;

// The one gain of the game's music, here and in the browser build's render: the pieces' channel
// volumes are set for about -20 LUFS at it, with room for the effects above their peaks.
constexpr double MUSIC_GAIN = 0.6;

void QuietFluidSynth() {
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
        fluid_set_log_function(level, nullptr, nullptr);
    }
}

} // namespace

bool IsSoundFont(const std::string& path) {
    QuietFluidSynth();
    return fluid_is_soundfont(path.c_str()) != 0;
}

// Torn down in the reverse of the order it was built: the player uses the synthesiser, which uses
// the settings.
MusicSynth::~MusicSynth() {
    Stop();
    if (synth != nullptr) {
        delete_fluid_synth(synth);
    }
    if (settings != nullptr) {
        delete_fluid_settings(settings);
    }
}

bool MusicSynth::Load(const std::string& soundFont, int32_t sampleRate, std::string& problem) {
    QuietFluidSynth();
    settings = new_fluid_settings();
    if (settings == nullptr) {
        problem = "the synthesiser cannot start";
        return false;
    }
    fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
    this->sampleRate = sampleRate;
    fluid_settings_setnum(settings, "synth.gain", MUSIC_GAIN);
    // The pieces are balanced dry: the font sends a few instruments to the chorus, the square
    // lead hardest, and with it the chase piece would play 7 LU over the title's, near full scale.
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    // Only the instruments a piece asks for are read from the font, when it asks.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    synth = new_fluid_synth(settings);
    if (synth == nullptr) {
        problem = "the synthesiser cannot start";
        return false;
    }
    if (fluid_synth_sfload(synth, soundFont.c_str(), 1) == FLUID_FAILED) {
        problem = soundFont + " is not a sound font that can be read";
        delete_fluid_synth(synth);
        synth = nullptr;
        return false;
    }
    return true;
}

void MusicSynth::Start(std::shared_ptr<const MidiPiece> started) {
    Stop();
    // Each piece starts from the synthesiser's first programs and controllers.
    fluid_synth_system_reset(synth);
    piece = std::move(started);
    next = 0;
    played = 0;
    tick = 0;
    tempoMs = 0;
    tempoTick = 0;
    tickMs = piece->TickUs(FIRST_TEMPO_US) / 1000;
    endReported = false;
}

void MusicSynth::Stop() {
    if (piece == nullptr) {
        return;
    }
    piece = nullptr;
    fluid_synth_all_sounds_off(synth, -1);
}

void MusicSynth::Send(const MidiEvent& event) {
    const int channel = event.status & 0x0F;
    switch (event.status & 0xF0) {
    case 0x80:
        fluid_synth_noteoff(synth, channel, event.first);
        break;
    case 0x90:
        fluid_synth_noteon(synth, channel, event.first, event.second);
        break;
    case 0xA0:
        fluid_synth_key_pressure(synth, channel, event.first, event.second);
        break;
    case 0xB0:
        fluid_synth_cc(synth, channel, event.first, event.second);
        break;
    case 0xC0:
        fluid_synth_program_change(synth, channel, event.first);
        break;
    case 0xD0:
        fluid_synth_channel_pressure(synth, channel, event.first);
        break;
    default:
        fluid_synth_pitch_bend(synth, channel, event.second << 7 | event.first);
        break;
    }
}

// The piece moves on as FluidSynth's own player moves on with the samples rendered, so that it
// sounds as it always did: at each block's start the time in whole ms gives the tick, rounded,
// counted from the last change of tempo.
void MusicSynth::SendDue() {
    const auto ms = static_cast<int64_t>(1000.0 * static_cast<double>(played) / sampleRate);
    tick = tempoTick + static_cast<uint64_t>(static_cast<double>(ms - tempoMs) / tickMs + 0.5);
    while (next < piece->events.size() && piece->events[next].tick <= tick) {
        const MidiEvent& event = piece->events[next++];
        if (event.tempoUs == 0) {
            Send(event);
        } else if (!piece->timeCode) {
            tickMs = piece->TickUs(event.tempoUs) / 1000;
            tempoMs = ms;
            tempoTick = tick;
        }
    }
}

// The piece ends at its end-of-track, not once the sound font's long releases have died away,
// which would leave a hole at the loop.
bool MusicSynth::Render(int16_t* stereo, int32_t frames) {
    int32_t done = 0;
    while (done < frames) {
        if (piece != nullptr && played % BLOCK_FRAMES == 0) {
            SendDue();
        }
        const auto until = static_cast<int32_t>(
            std::min<uint64_t>(frames, done + BLOCK_FRAMES - played % BLOCK_FRAMES));
        int16_t* at = stereo + 2 * done;
        fluid_synth_write_s16(synth, until - done, at, 0, 2, at, 1, 2);
        played += static_cast<uint64_t>(until - done);
        done = until;
    }
    if (piece == nullptr || endReported || tick < piece->endTick) {
        return false;
    }
    endReported = true;
    return true;
}

} // namespace glomper::desktop
