#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <fluidsynth/types.h>

#include "desktop/midi_piece.h"

namespace glomper::desktop {

// Whether `path` is a sound font the synthesiser can read. Like the synthesiser, it keeps
// FluidSynth's own messages to itself: the program says what went wrong in its own words.
bool IsSoundFont(const std::string& path);

// The MIDI music: a FluidSynth synthesiser with a General MIDI sound font, rendered in the
// audio thread into the mixer's stream, playing a piece read before it starts, so that the
// audio thread never reads a file. The owner serialises Start and Stop with Render.
class MusicSynth {
  public:
    MusicSynth() = default;
    MusicSynth(const MusicSynth&) = delete;
    MusicSynth& operator=(const MusicSynth&) = delete;
    ~MusicSynth();

    // Loads the sound font for output at `sampleRate`; false, with the reason, when it cannot.
    bool Load(const std::string& soundFont, int32_t sampleRate, std::string& problem);
    bool Loaded() const { return synth != nullptr; }

    // Plays the piece from its beginning in place of any other.
    void Start(std::shared_ptr<const MidiPiece> piece);
    // Ends the piece at once.
    void Stop();
    // Writes `frames` interleaved stereo frames. True once, when the piece has just ended.
    bool Render(int16_t* stereo, int32_t frames);

  private:
    void Send(const MidiEvent& event);
    // At a block's start: the piece's tick now, and the events due by it sent.
    void SendDue();

    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    std::shared_ptr<const MidiPiece> piece;
    int32_t sampleRate = 0;
    // The next event of the piece to send, the frames rendered since it started, the tick
    // reached, and where the tempo last changed (its ms and tick) and how long a tick is now.
    size_t next = 0;
    uint64_t played = 0;
    uint64_t tick = 0;
    int64_t tempoMs = 0;
    uint64_t tempoTick = 0;
    double tickMs = 0;
    bool endReported = false;
};

} // namespace glomper::desktop
