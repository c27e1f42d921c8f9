/*
 * Works out how long a WAV file plays by walking its RIFF chunks until the data chunk. The path
 * overload checks and opens the file, the stream overload wraps it in a bounded reader, and
 * ReadWave does the parsing. The format chunk has to come before the data chunk, as its rate is
 * needed there. Whatever cannot be measured gives no value, which WaveLengthMs turns into 0.
 */
#include "wave/wave_length.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

namespace glomper {
namespace {

constexpr uint64_t RIFF_HEADER_SIZE = 12;
constexpr uint64_t CHUNK_HEADER_SIZE = 8;
constexpr uint64_t FORMAT_SIZE = 16;
constexpr uint32_t FORMAT_PCM = 1;
constexpr uint32_t FORMAT_EXTENSIBLE = 0xFFFE;

uint32_t Little16(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8;
}

uint32_t Little32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Reads at offsets that only grow, all of them inside the file, in 64-bit arithmetic, so that
// no chunk size can send it back or past the end.
class WaveReader {
  public:
    WaveReader(std::istream& file, uint64_t size) : file(file), size(size) {}

    bool Holds(uint64_t offset, uint64_t count) const {
        // Subtracting keeps a large count from wrapping a sum, and the first test keeps the
        // subtraction from wrapping: with size 100 and offset 96, a count of 8 is refused as 8 >
        // 4.
        return offset <= size && count <= size - offset;
    }

    bool ReadAt(uint64_t offset, unsigned char* into, uint64_t count) {
        if (!Holds(offset, count)) {
            return false;
        }
        // An earlier short read leaves the stream's fail bit set, and seekg would then not move.
        file.clear();
        file.seekg(static_cast<std::streamoff>(offset));
        file.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
        return static_cast<uint64_t>(file.gcount()) == count;
    }

    uint64_t Size() const { return size; }

  private:
    std::istream& file;
    uint64_t size;
};

std::optional<uint32_t> ReadWave(WaveReader& reader) {
    unsigned char header[RIFF_HEADER_SIZE];
    if (!reader.ReadAt(0, header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    // What one second of the data is, in the unit the data is counted in: sample frames for
    // PCM (not the byte rate, a field a file may get wrong), bytes for other formats.
    uint32_t perSecond = 0;
    uint32_t unit = 1;
    uint64_t offset = RIFF_HEADER_SIZE;
    unsigned char chunk[CHUNK_HEADER_SIZE];
    // Each pass moves on by at least the 8 header bytes, so the walk ends. A chunk at 12 with 5
    // bytes of data puts the next at 12 + 8 + 5 + 1 = 26.
    while (reader.ReadAt(offset, chunk, sizeof chunk)) {
        const uint64_t size = Little32(chunk + 4);
        const uint64_t body = offset + CHUNK_HEADER_SIZE;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= FORMAT_SIZE) {
            unsigned char format[FORMAT_SIZE];
            if (!reader.ReadAt(body, format, sizeof format)) {
                return std::nullopt;
            }
            const uint32_t tag = Little16(format);
            const bool pcm = tag == FORMAT_PCM || tag == FORMAT_EXTENSIBLE;
            perSecond = pcm ? Little32(format + 4) : Little32(format + 8);
            unit = pcm ? Little16(format + 12) : 1;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (perSecond == 0 || unit == 0) {
                return std::nullopt;
            }
            // The header was read, so body is at most Size() and the subtraction cannot wrap. The
            // division drops a partial frame: 176402 bytes in 4-byte frames are 44100 frames, 1000
            // ms at 44100 Hz.
            const uint64_t held = std::min(size, reader.Size() - body) / unit;
            const uint64_t ms = held * 1000u / perSecond;
            // A low rate can give more milliseconds than 32 bits hold, so the result is capped
            // before the cast.
            return static_cast<uint32_t>(
                std::min<uint64_t>(ms, std::numeric_limits<uint32_t>::max()));
        }
        // Chunks are padded to an even length.
        offset = body + size + (size & 1u);
    }
    return std::nullopt;
}

} // namespace

std::optional<uint32_t> WaveLength(std::istream& file, uint64_t size) {
    WaveReader reader(file, size);
    return ReadWave(reader);
}

std::optional<uint32_t> WaveLength(const char* path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > WAVE_FILE_LIMIT) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return WaveLength(file, size);
}

uint32_t WaveLengthMs(const char* path) {
    return WaveLength(path).value_or(0);
}

uint32_t EffectHoldMs(uint32_t lengthMs) {
    // Shorter lengths pass unchanged, 0 included; 6000 becomes 4000.
    return std::min(lengthMs, EFFECT_HOLD_LIMIT_MS);
}

} // namespace glomper
