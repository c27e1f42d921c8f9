#pragma once

#include <cstdint>

namespace glomper {

// The playing time of a PCM WAV file in milliseconds; 0 when it is missing or unreadable.
uint32_t WaveLengthMs(const char* path);

} // namespace glomper
