/*
 * Plays effects on a mixer channel and renders MIDI music inside the mixer's music hook, dividing
 * the work among the game's thread, the mixing thread and one reader thread per piece. OpenMusic
 * returns a device number at once while a reader parses the file; the reader leaves its result in
 * `justRead` and pushes an event, and TakeReadPieces then moves it into `pieces` and starts the
 * device that was waiting. `readLock` guards that handover, and `synthLock` keeps starting and
 * stopping a piece apart from rendering. Failures become silence plus a single notice, so callers
 * get 0 or no sound instead of an error.
 */
#include "desktop/audio.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "desktop/audio_format.h"
#include "desktop/sound_font.h"
#include "wave/wave_length.h"

namespace glomper::desktop {
namespace {

constexpr int32_t EFFECT_CHANNEL = 0;

} // namespace

void Audio::Open() {
    if (Mix_OpenAudioDevice(AUDIO_SAMPLE_RATE, AUDIO_SAMPLE_FORMAT, AUDIO_CHANNELS,
                            AUDIO_BUFFER_FRAMES, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        NoticeOnce("device",
                   std::string("no audio device (") + Mix_GetError() + "): the game plays silent");
        return;
    }
    deviceOpen = true;
    // The flag above lets the device open at another rate, so the synthesiser must get the rate in
    // use: music rendered for 44100 Hz would run about 9 percent fast on a 48000 Hz device. Sample
    // format and channel count may not change, which MixMusic relies on when it treats the stream
    // as 16-bit stereo.
    int frequency = AUDIO_SAMPLE_RATE;
    Uint16 format = 0;
    int channels = AUDIO_CHANNELS;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(1);
    // Volumes set before the device opened were only stored, so they reach the mixer here.
    ApplyEffectsVolume();
    LoadSynth(frequency);
}

Audio::~Audio() {
    // The readers use this object's members, and destroying a thread that is still joinable ends
    // the program, so all are joined first, even if that means waiting for a file.
    for (std::thread& reader : readers) {
        reader.join();
    }
    if (!deviceOpen) {
        return;
    }
    // Unhooking comes first so that the mixing thread stops calling into this object before its
    // members go.
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [file, effect] : effects) {
        if (effect.chunk != nullptr) {
            Mix_FreeChunk(effect.chunk);
        }
    }
    Mix_CloseAudio();
}

void Audio::LoadSynth(int32_t sampleRate) {
    const char* listed = SDL_getenv("SDL_SOUNDFONTS");
    const std::optional<std::string> font = FindSoundFont(listed, IsSoundFont);
    std::string problem;
    if (!font) {
        // An SDL_SOUNDFONTS that is set but empty is reported like one that is not set.
        problem = listed != nullptr && *listed != '\0'
                      ? std::string("SDL_SOUNDFONTS (") + listed + ") names no sound font"
                      : "no General MIDI sound font found (install fluid-soundfont-gm or set "
                        "SDL_SOUNDFONTS)";
    } else if (synth.Load(*font, sampleRate, problem)) {
        // Hooked only after the load succeeded, so the mixing thread cannot meet a half-loaded
        // synthesiser.
        Mix_HookMusic(MixMusic, this);
        return;
    }
    NoticeOnce("sound font", problem + ": the music stays silent");
}

void Audio::MixMusic(void* self, Uint8* stream, int length) {
    auto* audio = static_cast<Audio*>(self);
    const std::lock_guard lock(audio->synthLock);
    // `length` is in bytes and a stereo frame takes 4, so a block of 4096 bytes is 1024 frames.
    const int32_t frames = length / static_cast<int32_t>(AUDIO_CHANNELS * sizeof(int16_t));
    const bool ended = audio->synth.Render(reinterpret_cast<int16_t*>(stream), frames);
    audio->ScaleMusic(reinterpret_cast<int16_t*>(stream),
                      frames * static_cast<int32_t>(AUDIO_CHANNELS));
    if (ended) {
        SDL_Event event{};
        event.type = audio->musicEnded;
        SDL_PushEvent(&event);
    }
}

void Audio::SetVolumes(int32_t music, int32_t effects, bool mute) {
    // Atomic because ScaleMusic reads it on the mixing thread; a change is heard from the next
    // block rendered.
    musicGain = mute ? 0 : music;
    effectsGain = mute ? 0 : effects;
    if (deviceOpen) {
        ApplyEffectsVolume();
    }
}

void Audio::ScaleMusic(int16_t* samples, int32_t count) const {
    // Read once, so that a whole block gets the same gain even if the volume changes meanwhile.
    const int32_t gain = musicGain;
    if (gain == VOLUME_FULL) {
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        // Multiplied before dividing, since `gain / VOLUME_FULL` alone would be 0 for any gain
        // below full.
        samples[i] = static_cast<int16_t>(samples[i] * gain / VOLUME_FULL);
    }
}

void Audio::ApplyEffectsVolume() const {
    Mix_Volume(EFFECT_CHANNEL, effectsGain * MIX_MAX_VOLUME / VOLUME_FULL);
}

// A file absent from `pieces` has not been taken in yet, while a null entry marks one that cannot
// be played. A device is therefore also given for a file that may still turn out to be unplayable.
uint32_t Audio::OpenMusic(const char* file) {
    if (!synth.Loaded()) {
        return 0;
    }
    const auto read = pieces.find(file);
    if (read != pieces.end() && read->second == nullptr) {
        return 0;
    }
    // `asked` keeps a second reader from starting when a file is opened again before its first
    // read has been taken.
    if (read == pieces.end() && asked.insert(file).second) {
        readers.emplace_back([this, name = std::string(file), path = mediaFolder / file] {
            PieceRead result = ReadPiece(path);
            {
                // Stored before the event is pushed, so that whoever handles the event finds the
                // result.
                const std::lock_guard lock(readLock);
                justRead[name] = std::move(result);
            }
            SDL_Event event{};
            event.type = pieceRead;
            SDL_PushEvent(&event);
        });
    }
    devices[nextDevice] = file;
    return nextDevice++;
}

// Runs on a reader thread and touches no member: the problem goes back as text, so `noticed` and
// `onProblem` stay with the game's thread.
Audio::PieceRead Audio::ReadPiece(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return {nullptr, "cannot find " + path.string() + ": that music stays silent"};
    }
    // A piece of a size no music has is not read at all.
    const uintmax_t size = std::filesystem::file_size(path, error);
    // Exactly 1048576 bytes still pass; one more is refused.
    if (!error && size > MIDI_FILE_LIMIT) {
        return {nullptr, "cannot play " + path.string() + ": " + std::to_string(size) +
                             " bytes, more than a piece of music may have (" +
                             std::to_string(MIDI_FILE_LIMIT) + "): that music stays silent"};
    }
    std::optional<MidiPiece> piece = ReadMidiFile(path.string());
    if (!piece) {
        return {nullptr, path.string() + " is not a MIDI file: that music stays silent"};
    }
    if (!piece->HasNotes()) {
        return {nullptr, path.string() + " plays no note: that music stays silent"};
    }
    return {std::make_shared<const MidiPiece>(std::move(*piece)), ""};
}

void Audio::TakeReadPieces() {
    std::map<std::string, PieceRead> taken;
    {
        // Swapping the map out keeps the lock short. One call may take several results, and the
        // events left over then find nothing new.
        const std::lock_guard lock(readLock);
        taken.swap(justRead);
    }
    for (auto& [file, read] : taken) {
        if (read.piece == nullptr) {
            MediaProblemOnce(file, read.problem);
        }
        pieces[file] = std::move(read.piece);
    }
    if (waiting != 0) {
        const uint32_t device = waiting;
        // Cleared before the call because PlayMusic sets it again if the piece that arrived was a
        // different one.
        waiting = 0;
        PlayMusic(device);
    }
}

void Audio::PlayMusic(uint32_t device) {
    const auto found = devices.find(device);
    if (found == devices.end()) {
        return;
    }
    const auto read = pieces.find(found->second);
    if (read == pieces.end()) {
        // Only one device can wait, so a later request for an unread piece replaces this one.
        waiting = device; // played once it has been read
        return;
    }
    if (read->second != nullptr) {
        const std::lock_guard lock(synthLock);
        synth.Start(read->second);
    }
}

void Audio::CloseMusic(uint32_t device) {
    // An unknown number, such as one already closed, leaves the current music playing.
    if (devices.erase(device) == 0) {
        return;
    }
    if (waiting == device) {
        waiting = 0;
    }
    const std::lock_guard lock(synthLock);
    synth.Stop();
}

uint32_t Audio::PlayEffect(const char* file) {
    if (!deviceOpen) {
        return 0;
    }
    auto [found, added] = effects.try_emplace(file);
    Effect& effect = found->second;
    // A failed load stays in the map as a null chunk, so the file is not tried again on each play.
    if (added) {
        effect = LoadEffect(mediaFolder / file);
    }
    if (effect.chunk == nullptr || Mix_PlayChannel(EFFECT_CHANNEL, effect.chunk, 0) < 0) {
        return 0;
    }
    return effect.lengthMs;
}

Audio::Effect Audio::LoadEffect(const std::filesystem::path& path) {
    const std::string name = path.string();
    // Only a WAV in a regular file goes to the mixer, which would decode anything else it knows
    // (a MIDI file for one) in full before it returns, or read a device or a pipe forever.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) {
        MediaProblemOnce(name, "cannot play " + name + ": " + error.message());
        return {};
    }
    // The mixer would take the whole of a huge file into memory, and fails past 2 GiB.
    const uintmax_t size =
        std::filesystem::is_regular_file(status) ? std::filesystem::file_size(path, error) : 0;
    if (!error && size > WAVE_FILE_LIMIT) {
        MediaProblemOnce(name, "cannot play " + name + ": " + std::to_string(size) +
                                   " bytes, more than an effect may have (" +
                                   std::to_string(WAVE_FILE_LIMIT) + ")");
        return {};
    }
    // Anything but a regular file was given size 0 above, so it passes the limit and is turned
    // away here without being opened.
    const std::optional<uint32_t> length =
        std::filesystem::is_regular_file(status) ? WaveLength(name.c_str()) : std::nullopt;
    if (!length) {
        MediaProblemOnce(name, "cannot play " + name + ": not a WAV file");
        return {};
    }
    // Opened here, so that a file that cannot be opened is told with the system's reason.
    std::FILE* opened = std::fopen(name.c_str(), "rb");
    if (opened == nullptr) {
        MediaProblemOnce(name, "cannot play " + name + ": " + std::strerror(errno));
        return {};
    }
    // SDL_TRUE hands the FILE to the stream and the 1 has the mixer free that stream, so the file
    // is closed on failure too.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFP(opened, SDL_TRUE), 1);
    if (chunk == nullptr) {
        MediaProblemOnce(name, "cannot play " + name + ": " + Mix_GetError());
        return {};
    }
    return {chunk, *length};
}

void Audio::NoticeOnce(const std::string& about, const std::string& text) {
    if (noticed.insert(about).second) {
        std::fprintf(stderr, "glomper: %s\n", text.c_str());
    }
}

void Audio::MediaProblemOnce(const std::string& about, const std::string& text) {
    // Must come before NoticeOnce, which records `about` and would make this test fail the first
    // time.
    if (!noticed.contains(about) && onProblem) {
        onProblem(text);
    }
    NoticeOnce(about, text);
}

} // namespace glomper::desktop
