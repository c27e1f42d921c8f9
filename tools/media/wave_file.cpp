/*
 * Builds a whole WAVE file in memory: a 44-byte header followed by the samples, with sizes worked
 * out up front because they precede the data.
 */
#include "wave_file.h"

#include "synth.h"

#include <string_view>

namespace {

void PutText(std::vector<uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

void PutLittle(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

} // namespace

std::vector<uint8_t> EncodeWave(std::span<const int16_t> samples) {
    constexpr uint32_t BYTES_PER_SAMPLE = 2;
    // Two bytes per sample keep this even, so the data chunk needs no padding byte.
    const auto dataSize = static_cast<uint32_t>(samples.size() * BYTES_PER_SAMPLE);
    std::vector<uint8_t> out;
    out.reserve(44 + dataSize);
    PutText(out, "RIFF");
    // Counts what follows this field: 4 for WAVE, 24 for the format chunk and 8 for the data
    // chunk's header.
    PutLittle(out, 36 + dataSize, 4);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2); // PCM
    PutLittle(out, 1, 2); // mono
    PutLittle(out, SAMPLE_RATE, 4);
    PutLittle(out, SAMPLE_RATE * BYTES_PER_SAMPLE, 4);
    PutLittle(out, BYTES_PER_SAMPLE, 2);
    PutLittle(out, 16, 2);
    PutText(out, "data");
    PutLittle(out, dataSize, 4);
    for (int16_t s : samples) {
        PutLittle(out, static_cast<uint16_t>(s), 2);
    }
    return out;
}
