#pragma once

#include <cstdint>
#include <istream>
#include <optional>

namespace glomper {

// The largest effect file any build plays: a few seconds of sound take far less.
constexpr uint64_t WAVE_FILE_LIMIT = 16u << 20;

// The longest a synchronous effect holds the game, whatever the file says.
constexpr uint32_t EFFECT_HOLD_LIMIT_MS = 4000;

// The playing time of a WAV file in milliseconds: for PCM, the whole sample frames its data
// chunk holds at its sample rate; for another format, the data at its byte rate. The data is cut
// to what the file holds. Nothing when the name is not a regular file, the file is larger than
// WAVE_FILE_LIMIT, or it is no WAV (no RIFF WAVE header, no format with a rate and a frame size,
// or no data chunk).
std::optional<uint32_t> WaveLength(const char* path);

// The same for the first `size` bytes of a stream, as from a file of that size.
std::optional<uint32_t> WaveLength(std::istream& file, uint64_t size);

// The same, 0 for anything that is no WAV file.
uint32_t WaveLengthMs(const char* path);

// How long a synchronous effect of that length holds the game.
uint32_t EffectHoldMs(uint32_t lengthMs);

} // namespace glomper
