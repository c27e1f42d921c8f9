#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A stretch of sound as a player hears it: interleaved samples scaled to full scale 1.0.
struct Sound {
    int32_t rate = 0;
    int32_t channels = 0;
    std::vector<float> samples;

    int64_t Frames() const {
        return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
    }
};

// A 16-bit PCM WAV file; nothing, with the reason, when it is not one.
std::optional<Sound> ReadWave(const std::filesystem::path& path, std::string& problem);

// Raw 16-bit little-endian samples, as SDL's disk audio driver writes them.
std::optional<Sound> ReadRaw(const std::filesystem::path& path, int32_t rate, int32_t channels,
                             std::string& problem);

// An Ogg Vorbis file, decoded.
std::optional<Sound> ReadOgg(const std::filesystem::path& path, std::string& problem);

// A 16-bit PCM WAV file of the sound.
bool WriteWave(const std::filesystem::path& path, const Sound& sound);
