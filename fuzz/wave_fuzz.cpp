// Any bytes as a WAV file: the length reader returns, and never gives more time than the bytes
// it was handed could play at the slowest byte rate, one a second.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "wave/wave_length.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    const std::optional<uint32_t> ms = glomper::WaveLength(file, size);
    if (ms && *ms > uint64_t{size} * 1000) {
        std::abort();
    }
    return 0;
}
