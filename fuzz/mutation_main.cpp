// Runs a fuzz target where libFuzzer is not built (the WebAssembly build, where long is 32
// bits): inputs made from the seed files by stacked random mutations, for a number of seconds,
// from a fixed seed so a run can be repeated. Each input is written to a file before it runs,
// so one that never returns is left there to be looked at.
//
//     wave_fuzz SECONDS INPUT_FILE SEED_FILE...
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t MAX_INPUT = 4096;
constexpr int32_t MAX_STACKED = 8;
// As in the common mutation fuzzers: small sums and differences on a 32-bit word.
constexpr int32_t MAX_DELTA = 35;

Bytes ReadFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

void Mutate(Bytes& bytes, std::mt19937& random) {
    auto below = [&random](size_t n) {
        return std::uniform_int_distribution<size_t>(0, n - 1)(random);
    };
    switch (below(5)) {
    case 0:
        if (!bytes.empty()) {
            bytes[below(bytes.size())] ^= static_cast<uint8_t>(1u << below(8));
        }
        break;
    case 1:
        if (!bytes.empty()) {
            bytes[below(bytes.size())] = static_cast<uint8_t>(below(256));
        }
        break;
    case 2:
        if (bytes.size() >= 4) {
            const size_t at = below(bytes.size() - 3);
            uint32_t word = 0;
            for (int32_t b = 0; b < 4; ++b) {
                word |= uint32_t{bytes[at + b]} << (8 * b);
            }
            const auto delta = static_cast<uint32_t>(1 + below(MAX_DELTA));
            word = below(2) == 0 ? word + delta : word - delta;
            for (int32_t b = 0; b < 4; ++b) {
                bytes[at + b] = static_cast<uint8_t>(word >> (8 * b));
            }
        }
        break;
    case 3:
        if (bytes.size() < MAX_INPUT) {
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(below(bytes.size() + 1)),
                         static_cast<uint8_t>(below(256)));
        }
        break;
    default:
        if (!bytes.empty()) {
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(below(bytes.size())));
        }
        break;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SECONDS INPUT_FILE SEED_FILE...\n", argv[0]);
        return 2;
    }
    const auto seconds = std::chrono::seconds(std::atoi(argv[1]));
    const std::string inputFile = argv[2];
    std::vector<Bytes> seeds;
    for (int i = 3; i < argc; ++i) {
        seeds.push_back(ReadFile(argv[i]));
    }
    std::mt19937 random(1);
    const auto end = std::chrono::steady_clock::now() + seconds;
    uint64_t runs = 0;
    while (std::chrono::steady_clock::now() < end) {
        Bytes input = seeds[random() % seeds.size()];
        const uint32_t stacked = 1 + random() % MAX_STACKED;
        for (uint32_t i = 0; i < stacked; ++i) {
            Mutate(input, random);
        }
        WriteFile(inputFile, input);
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++runs;
    }
    std::printf("%llu inputs, every one returned\n", static_cast<unsigned long long>(runs));
    return 0;
}
