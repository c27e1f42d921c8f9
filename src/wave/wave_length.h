#pragma once

#include <cstdint>
#include <istream>
#include <optional>

namespace glomper {

// The playing time of a PCM WAV file in milliseconds: its data chunk at its format's byte rate,
// the data cut to what the file holds. Nothing when the name is not a regular file or the file
// is no WAV (no RIFF WAVE header, no format with a byte rate, or no data chunk).
std::optional<uint32_t> WaveLength(const char* path);

// The same for the first `size` bytes of a stream, as from a file of that size.
std::optional<uint32_t> WaveLength(std::istream& file, uint64_t size);

// The same, 0 for anything that is no WAV file.
uint32_t WaveLengthMs(const char* path);

} // namespace glomper
