#pragma once

#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "desktop/midi_piece.h"
#include "desktop/music_synth.h"
#include "desktop/settings.h"

namespace glomper::desktop {

// The largest MIDI file played: the game's pieces take a few kilobytes.
constexpr uintmax_t MIDI_FILE_LIMIT = 1u << 20;

// The game's sound through SDL2_mixer: the effects on one channel, so that a new one cuts off
// the last as on Windows, and the music from the synthesiser mixed under them. The media files
// are looked up in `mediaFolder`. Without an audio device, a sound font or a media file the
// game plays on without that sound, and says so once on standard error; a media file it cannot
// play, or a piece that plays nothing, is told once to `onProblem` as well.
class Audio {
  public:
    // `musicEnded` is the event type pushed when a piece comes to its end, `pieceRead` when a
    // piece has been read.
    Audio(std::filesystem::path mediaFolder, uint32_t musicEnded, uint32_t pieceRead)
        : mediaFolder(std::move(mediaFolder)), musicEnded(musicEnded), pieceRead(pieceRead) {}
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    ~Audio();

    // Opens the audio device and loads the sound font; until then the game is silent. Called
    // once the window shows, so that neither keeps the first picture waiting.
    void Open();

    // A device for a MIDI file, or 0 when it cannot be played. A piece is read once, whole, on
    // a thread of its own, so that neither the window nor the mix waits for a file.
    uint32_t OpenMusic(const char* file);
    // Plays the device's piece from its beginning (once it has been read); its end comes back
    // as the event.
    void PlayMusic(uint32_t device);
    // Takes the event of a piece read: tells a piece that cannot be played, and plays the one
    // asked for.
    void TakeReadPieces();
    void CloseMusic(uint32_t device);
    // Starts an effect; returns its length in ms (0 when it cannot sound).
    uint32_t PlayEffect(const char* file);

    // The player's volumes, 0 to VOLUME_FULL, one gain stage on top of the mix; silence while
    // muted. Taken at once, before the device opens too.
    void SetVolumes(int32_t music, int32_t effects, bool mute);

    // Where a media file that cannot be played is told beside standard error.
    std::function<void(const std::string&)> onProblem;

  private:
    static void MixMusic(void* self, Uint8* stream, int length);
    // The player's music volume on the rendered music.
    void ScaleMusic(int16_t* samples, int32_t count) const;
    void ApplyEffectsVolume() const;
    void LoadSynth(int32_t sampleRate);
    // A piece as read, or none and why not.
    struct PieceRead {
        std::shared_ptr<const MidiPiece> piece;
        std::string problem;
    };
    static PieceRead ReadPiece(const std::filesystem::path& path);
    // An effect as loaded once, with how long its data plays.
    struct Effect {
        Mix_Chunk* chunk = nullptr;
        uint32_t lengthMs = 0;
    };
    // The effect in the file, or none (a null chunk) after saying why not.
    Effect LoadEffect(const std::filesystem::path& path);
    void NoticeOnce(const std::string& about, const std::string& text);
    // A problem with one of the game's media files, which the player can mend.
    void MediaProblemOnce(const std::string& about, const std::string& text);

    std::filesystem::path mediaFolder;
    uint32_t musicEnded;
    uint32_t pieceRead;
    bool deviceOpen = false;
    // The mixing thread renders the synthesiser; the game's thread starts and stops pieces.
    std::mutex synthLock;
    MusicSynth synth;
    // The pieces read (none for one that cannot be played), those asked for, and those read
    // that the game's thread has not taken yet.
    std::map<std::string, std::shared_ptr<const MidiPiece>> pieces;
    std::set<std::string> asked;
    std::vector<std::thread> readers;
    std::mutex readLock;
    std::map<std::string, PieceRead> justRead;
    // Each device's file, and the device to play once its piece has been read.
    std::map<uint32_t, std::string> devices;
    uint32_t waiting = 0;
    uint32_t nextDevice = 1;
    std::map<std::string, Effect> effects;
    std::set<std::string> noticed;
    std::atomic<int32_t> musicGain{VOLUME_FULL};
    int32_t effectsGain = VOLUME_FULL;
};

} // namespace glomper::desktop
