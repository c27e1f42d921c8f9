#pragma once

#include <cstdint>
#include <string>

#include <fluidsynth/types.h>

namespace glomper::desktop {

// Whether `path` is a sound font the synthesiser can read. Like the synthesiser, it keeps
// FluidSynth's own messages to itself: the program says what went wrong in its own words.
bool IsSoundFont(const std::string& path);

// The MIDI music: a FluidSynth synthesiser with a General MIDI sound font, rendered in the
// audio thread into the mixer's stream. The owner serialises Start and Stop with Render.
class MusicSynth {
  public:
    MusicSynth() = default;
    MusicSynth(const MusicSynth&) = delete;
    MusicSynth& operator=(const MusicSynth&) = delete;
    ~MusicSynth();

    // Loads the sound font for output at `sampleRate`; false, with the reason, when it cannot.
    bool Load(const std::string& soundFont, int32_t sampleRate, std::string& problem);
    bool Loaded() const { return synth != nullptr; }

    // Plays a MIDI file from its beginning in place of any piece; false for a file that is not
    // one.
    bool Start(const std::string& file);
    // Ends the piece at once.
    void Stop();
    // Writes `frames` interleaved stereo frames. True once, when the piece has just ended.
    bool Render(int16_t* stereo, int32_t frames);
    // Whether the piece has sounded a note since it started.
    bool HeardNote() const { return heardNote; }

  private:
    bool PlayedToEnd() const;
    // Passes the player's events to the synthesiser, noting the first note.
    static int PlayEvent(void* self, fluid_midi_event_t* event);

    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    bool endReported = false;
    bool heardNote = false;
};

} // namespace glomper::desktop
