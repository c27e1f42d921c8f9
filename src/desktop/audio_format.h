#pragma once

#include <SDL.h>

#include <cstdint>

namespace glomper::desktop {

// The audio device the game opens: 16-bit stereo at CD rate, in blocks short enough that an
// effect starts within a tick.
constexpr int32_t AUDIO_SAMPLE_RATE = 44100;
constexpr SDL_AudioFormat AUDIO_SAMPLE_FORMAT = AUDIO_S16SYS;
constexpr int32_t AUDIO_CHANNELS = 2;
constexpr int32_t AUDIO_BUFFER_FRAMES = 1024;

} // namespace glomper::desktop
