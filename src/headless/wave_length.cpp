/*
 * Walks the chunks of a RIFF/WAVE file and divides the size its data chunk declares by the byte
 * rate from its format chunk. The samples themselves are not read.
 */
#include "headless/wave_length.h"

#include <cstdio>
#include <cstring>

namespace glomper {
namespace {

uint32_t Little32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

} // namespace

uint32_t WaveLengthMs(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return 0;
    }
    unsigned char header[12];
    uint32_t bytesPerSecond = 0;
    uint32_t dataBytes = 0;
    if (std::fread(header, 1, sizeof header, file) == sizeof header &&
        std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WAVE", 4) == 0) {
        unsigned char chunk[8];
        while (std::fread(chunk, 1, sizeof chunk, file) == sizeof chunk) {
            const uint32_t size = Little32(chunk + 4);
            if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
                unsigned char format[16];
                if (std::fread(format, 1, sizeof format, file) != sizeof format) {
                    break;
                }
                bytesPerSecond = Little32(format + 8);
                // Sixteen bytes are already read, so the rest is skipped, plus the pad byte that
                // follows an odd-sized chunk: a size of 18 skips 2.
                std::fseek(file, static_cast<long>(size - 16 + (size & 1u)), SEEK_CUR);
            } else if (std::memcmp(chunk, "data", 4) == 0) {
                // The walk stops here, so a format chunk that comes after the data is not seen and
                // the result is 0.
                dataBytes = size;
                break;
            } else {
                std::fseek(file, static_cast<long>(size + (size & 1u)), SEEK_CUR);
            }
        }
    }
    std::fclose(file);
    if (bytesPerSecond == 0) {
        return 0;
    }
    // Widened to 64 bits because the product can pass 32: 88200 bytes at 176400 a second give 500
    // ms.
    return static_cast<uint32_t>(static_cast<uint64_t>(dataBytes) * 1000u / bytesPerSecond);
}

} // namespace glomper
