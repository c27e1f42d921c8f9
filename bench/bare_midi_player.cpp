// bare-midi-player FILE: the floor of the desktop program's music, beside bare-sdl-window's floor
// of its pictures. Any program that plays this MIDI file with this General MIDI sound font
// must at least synthesise it: this plays it over and over through the program's synthesiser,
// with the program's settings and sound font, straight into an SDL audio device opened as the
// program opens its own, and does nothing else (no mixer, no effects, no window) until ended.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "desktop/audio_format.h"
#include "desktop/midi_piece.h"
#include "desktop/music_synth.h"
#include "desktop/sound_font.h"

namespace {

struct Player {
    std::shared_ptr<const glomper::desktop::MidiPiece> piece;
    glomper::desktop::MusicSynth synth;
};

void Render(void* self, Uint8* stream, int length) {
    auto* player = static_cast<Player*>(self);
    const int frames =
        length / static_cast<int>(glomper::desktop::AUDIO_CHANNELS * sizeof(int16_t));
    if (player->synth.Render(reinterpret_cast<int16_t*>(stream), frames)) {
        player->synth.Start(player->piece);
    }
}

int Fail(const std::string& problem) {
    std::fprintf(stderr, "bare-midi-player: %s\n", problem.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return Fail("usage: bare-midi-player FILE");
    }
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        return Fail(SDL_GetError());
    }
    Player player;
    const std::optional<std::string> font = glomper::desktop::FindSoundFont(
        SDL_getenv("SDL_SOUNDFONTS"), glomper::desktop::IsSoundFont);
    if (!font) {
        return Fail("no sound font");
    }
    SDL_AudioSpec wanted{};
    wanted.freq = glomper::desktop::AUDIO_SAMPLE_RATE;
    wanted.format = glomper::desktop::AUDIO_SAMPLE_FORMAT;
    wanted.channels = glomper::desktop::AUDIO_CHANNELS;
    wanted.samples = glomper::desktop::AUDIO_BUFFER_FRAMES;
    wanted.callback = Render;
    wanted.userdata = &player;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        return Fail(SDL_GetError());
    }
    std::string problem;
    if (!player.synth.Load(*font, obtained.freq, problem)) {
        return Fail(problem);
    }
    std::optional<glomper::desktop::MidiPiece> piece = glomper::desktop::ReadMidiFile(argv[1]);
    if (!piece) {
        return Fail(std::string(argv[1]) + " is not a MIDI file");
    }
    player.piece = std::make_shared<const glomper::desktop::MidiPiece>(std::move(*piece));
    player.synth.Start(player.piece);
    SDL_PauseAudioDevice(device, 0);
    // The audio thread does all the work; this one sleeps until the process is ended.
    for (;;) {
        SDL_Delay(60 * 1000);
    }
}
