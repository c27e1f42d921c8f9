#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "desktop/music_synth.h"

namespace glomper::desktop {

// The game's sound through SDL2_mixer: the effects on one channel, so that a new one cuts off
// the last as on Windows, and the music from the synthesiser mixed under them. The media files
// are looked up in `mediaFolder`. Without an audio device, a sound font or a media file the
// game plays on without that sound, and says so once on standard error.
class Audio {
  public:
    // `musicEnded` is the event type pushed when a piece comes to its end.
    Audio(std::filesystem::path mediaFolder, uint32_t musicEnded)
        : mediaFolder(std::move(mediaFolder)), musicEnded(musicEnded) {}
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    ~Audio();

    // Opens the audio device and loads the sound font; until then the game is silent. Called
    // once the window shows, so that neither keeps the first picture waiting.
    void Open();

    // A device for a MIDI file, or 0 when it cannot be played.
    uint32_t OpenMusic(const char* file);
    // Plays the device's piece from its beginning; its end comes back as the event.
    void PlayMusic(uint32_t device);
    void CloseMusic(uint32_t device);
    // Starts an effect; returns its length in ms (0 when it cannot sound).
    uint32_t PlayEffect(const char* file);

  private:
    static void MixMusic(void* self, Uint8* stream, int length);
    void LoadSynth(int32_t sampleRate);
    void NoticeOnce(const std::string& about, const std::string& text);

    std::filesystem::path mediaFolder;
    uint32_t musicEnded;
    bool deviceOpen = false;
    // The mixing thread renders the synthesiser; the game's thread starts and stops pieces.
    std::mutex synthLock;
    MusicSynth synth;
    std::map<uint32_t, std::string> devices;
    uint32_t nextDevice = 1;
    // An effect as loaded once, with how long its data plays.
    struct Effect {
        Mix_Chunk* chunk = nullptr;
        uint32_t lengthMs = 0;
    };
    std::map<std::string, Effect> effects;
    std::set<std::string> noticed;
};

} // namespace glomper::desktop
