/*
 * Plays a MIDI piece into memory without an audio device: the synthesiser is loaded with the font,
 * started on the parsed piece, then asked for block after block until it reports the end. Failures
 * come back as no sound, with the reason in problem.
 */
#include "piece_render.h"

#include <cstdlib>

#include "desktop/audio_format.h"
#include "desktop/music_synth.h"
#include "desktop/sound_font.h"

namespace {

using glomper::desktop::AUDIO_CHANNELS;
using glomper::desktop::AUDIO_SAMPLE_RATE;

// The synthesiser's own block, so that the end is found within 1.5 ms.
constexpr int32_t BLOCK_FRAMES = 64;
// A piece that has not ended by then never will.
constexpr int32_t LONGEST_SECONDS = 600;

} // namespace

std::optional<Sound> RenderPiece(const std::string& soundFont, const std::string& midiFile,
                                 std::string& problem) {
    glomper::desktop::MusicSynth synth;
    if (!synth.Load(soundFont, AUDIO_SAMPLE_RATE, problem)) {
        return std::nullopt;
    }
    std::optional<glomper::desktop::MidiPiece> piece = glomper::desktop::ReadMidiFile(midiFile);
    if (!piece) {
        problem = midiFile + " is not a MIDI file";
        return std::nullopt;
    }
    synth.Start(std::make_shared<const glomper::desktop::MidiPiece>(std::move(*piece)));
    Sound sound{AUDIO_SAMPLE_RATE, AUDIO_CHANNELS, {}};
    std::vector<int16_t> block(static_cast<size_t>(BLOCK_FRAMES * AUDIO_CHANNELS));
    // The 64-bit product bounds the loop, so a piece that never reports its end gives an error
    // instead of filling memory.
    for (int64_t frames = 0; frames < int64_t{LONGEST_SECONDS} * AUDIO_SAMPLE_RATE;
         frames += BLOCK_FRAMES) {
        const bool ended = synth.Render(block.data(), BLOCK_FRAMES);
        for (int16_t s : block) {
            // Dividing by 32768 maps -32768 to exactly -1.0 and 32767 to just under 1.0.
            sound.samples.push_back(s / 32768.0f);
        }
        // The block in which the end comes is already stored whole, so the length is a multiple of
        // 64 frames.
        if (ended) {
            return sound;
        }
    }
    problem = midiFile + " does not end within " + std::to_string(LONGEST_SECONDS) + " s";
    return std::nullopt;
}

std::optional<std::string> ProgramSoundFont() {
    return glomper::desktop::FindSoundFont(std::getenv("SDL_SOUNDFONTS"),
                                           glomper::desktop::IsSoundFont);
}
