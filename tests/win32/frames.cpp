// Each picture the window shows, seen as it comes up, told apart by tile.
#include <array>
#include <cstdint>
#include <cstdio>

#include "driver.h"

namespace {

constexpr int TILE = 20;

// The CRC-32 of zlib, so that the harness computes the same numbers for the atlas's tiles.
uint32_t Crc32(const unsigned char* bytes, size_t count, uint32_t crc) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    crc = ~crc;
    for (size_t i = 0; i < count; ++i) {
        crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

// The CRC-32 of the RGB bytes of each whole 20 by 20 tile, row by row.
std::string TileSums(const Picture& picture) {
    std::string sums;
    for (int row = 0; row < picture.height / TILE; ++row) {
        for (int column = 0; column < picture.width / TILE; ++column) {
            uint32_t crc = 0;
            for (int y = TILE * row; y < TILE * (row + 1); ++y) {
                const size_t start = 3 * (static_cast<size_t>(picture.width) * y + TILE * column);
                crc = Crc32(picture.rgb.data() + start, 3 * TILE, crc);
            }
            char sum[12];
            std::snprintf(sum, sizeof sum, " %08x", static_cast<unsigned>(crc));
            sums += sum;
        }
    }
    return sums;
}

// What the watch saw last, kept from one watch to the next.
Picture shown;
DWORD lastLook = 0;
bool looked = false;

} // namespace

// Looks at the client area again and again. Each picture that differs from the one before is
// one entry "BEFORE SEEN SUMS": it came up after the tick count BEFORE, when a look began that
// still found the picture before it, and by SEEN, when the look that found it ended; then the
// tile sums. The first picture of all has BEFORE -1, as it was up before the first look. The
// reply is "COLUMNS ROWS" of the tiles, then the entries, all separated by '|'.
std::string Watch(HWND window, int frames, double seconds) {
    std::string reply;
    const DWORD deadline = GetTickCount() + static_cast<DWORD>(seconds * 1000);
    int seen = 0;
    while (seen<frames&& static_cast<LONG>(deadline - GetTickCount())> 0) {
        const DWORD start = GetTickCount();
        Picture picture;
        if (!ReadClient(window, picture)) {
            return "error cannot read the client area";
        }
        const DWORD end = GetTickCount();
        if (!looked || picture.rgb != shown.rgb) {
            const long long before = looked ? static_cast<long long>(lastLook) : -1;
            reply += '|';
            reply += std::to_string(before) + ' ' + std::to_string(end);
            reply += TileSums(picture);
            shown = std::move(picture);
            ++seen;
        }
        looked = true;
        lastLook = start;
        Sleep(1);
    }
    std::string head = "ok ";
    head += std::to_string(shown.width / TILE) + ' ' + std::to_string(shown.height / TILE);
    return head + reply;
}
