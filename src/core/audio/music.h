#pragma once

#include <cstdint>

namespace glomper {

struct Platform;

// Whether a piece was started and has not stopped or ended since, by the numbers the state's
// dump shows.
enum MusicPlayback : int32_t { MUSIC_STOPPED = 0, MUSIC_STARTED = -1 };

struct MusicState {
    // The open music device, -1 when none is open.
    int32_t deviceId = -1;
    // MUSIC_STARTED from the moment a piece is started (even one that failed to open).
    MusicPlayback playing = MUSIC_STOPPED;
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
