#include "desktop/music_synth.h"

#include <fluidsynth.h>

namespace glomper::desktop {
namespace {

constexpr int NOTE_ON = 0x90;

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
    fluid_settings_setnum(settings, "synth.gain", MUSIC_GAIN);
    // The pieces are balanced dry: the font sends a few instruments to the chorus, the square
    // lead hardest, and with it the chase piece would play 7 LU over the title's, near full scale.
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    // Only the instruments a piece asks for are read from the font, when it asks.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    // The player moves on with the samples rendered, so it needs no thread of its own.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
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

bool MusicSynth::Start(const std::string& file) {
    Stop();
    if (synth == nullptr || fluid_is_midifile(file.c_str()) == 0) {
        return false;
    }
    player = new_fluid_player(synth);
    if (player == nullptr ||
        fluid_player_set_playback_callback(player, PlayEvent, this) != FLUID_OK ||
        fluid_player_add(player, file.c_str()) != FLUID_OK ||
        fluid_player_play(player) != FLUID_OK) {
        Stop();
        return false;
    }
    endReported = false;
    heardNote = false;
    return true;
}

int MusicSynth::PlayEvent(void* self, fluid_midi_event_t* event) {
    auto* music = static_cast<MusicSynth*>(self);
    if (fluid_midi_event_get_type(event) == NOTE_ON && fluid_midi_event_get_velocity(event) > 0) {
        music->heardNote = true;
    }
    return fluid_synth_handle_midi_event(music->synth, event);
}

void MusicSynth::Stop() {
    if (player == nullptr) {
        return;
    }
    fluid_player_stop(player);
    delete_fluid_player(player);
    player = nullptr;
    fluid_synth_all_sounds_off(synth, -1);
}

bool MusicSynth::Render(int16_t* stereo, int32_t frames) {
    fluid_synth_write_s16(synth, frames, stereo, 0, 2, stereo, 1, 2);
    if (player == nullptr || endReported || !PlayedToEnd()) {
        return false;
    }
    endReported = true;
    return true;
}

// The piece ends at its end-of-track. FluidSynth's player says it is done only once no voice
// has sounded for two seconds after that, and the sound font's long releases keep voices alive
// for seconds after the last note is heard: waiting for it left a hole of four seconds at the
// loop. Its own end is kept for a file whose length cannot be told.
bool MusicSynth::PlayedToEnd() const {
    const int total = fluid_player_get_total_ticks(player);
    return fluid_player_get_status(player) == FLUID_PLAYER_DONE ||
           (total > 0 && fluid_player_get_current_tick(player) >= total);
}

} // namespace glomper::desktop
