#include "core/audio/music.h"

#include "core/platform.h"

namespace glomper {
namespace {

// A failed open leaves device 0, which is not -1: the next stop still clears `playing`, so a
// missing piece never keeps the other from starting. Device 0 is never sent a request.
void CloseDevice(MusicState& music, Platform& platform) {
    if (music.deviceId > 0) {
        platform.CloseMusic(static_cast<uint32_t>(music.deviceId));
    }
    music.deviceId = -1;
}

} // namespace

void PlayMusic(MusicState& music, Platform& platform, const char* file) {
    if (music.deviceId != -1) {
        CloseDevice(music, platform);
    }
    music.deviceId = static_cast<int32_t>(platform.OpenMusic(file));
    music.playing = MUSIC_STARTED;
    if (music.deviceId > 0) {
        platform.PlayMusicDevice(static_cast<uint32_t>(music.deviceId));
    }
}

void StopMusic(MusicState& music, Platform& platform) {
    if (music.deviceId == -1) {
        return;
    }
    CloseDevice(music, platform);
    music.playing = MUSIC_STOPPED;
}

void KeepMusicPlaying(MusicState& music, Platform& platform, const char* file) {
    if (music.playing == MUSIC_STOPPED) {
        PlayMusic(music, platform, file);
    }
}

void MusicNotify(MusicState& music) {
    music.playing = MUSIC_STOPPED;
}

} // namespace glomper
