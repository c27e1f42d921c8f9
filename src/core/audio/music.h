#pragma once

#include <cstdint>

namespace glomper {

struct Platform;

struct MusicState {
    // The open music device, -1 when none is open.
    int32_t deviceId = -1;
    // -1 from the moment a piece is started; 0 after a stop or an end-of-piece notification.
    int32_t playing = 0;
};

constexpr const char* INTRO_MUSIC = "INTRO.MID";
constexpr const char* CHASE_MUSIC = "CHASE.MID";

// Closes any open piece, then opens and plays `file` from its beginning.
void PlayMusic(MusicState& music, Platform& platform, const char* file);
void StopMusic(MusicState& music, Platform& platform);
// Starts `file` when no music plays: the hook of every tick that wants music.
void KeepMusicPlaying(MusicState& music, Platform& platform, const char* file);
// The music device's end-of-piece notification.
void MusicNotify(MusicState& music);

} // namespace glomper
