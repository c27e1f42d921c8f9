#pragma once

#include <cstdint>
#include <span>
#include <vector>

// A RIFF/WAVE image of mono 16-bit PCM at SAMPLE_RATE.
std::vector<uint8_t> EncodeWave(std::span<const int16_t> samples);
