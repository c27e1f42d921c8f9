#include "sine_table.h"

#include <array>

namespace {

constexpr int TABLE_BITS = 12;
constexpr int TABLE_SIZE = 1 << TABLE_BITS;
constexpr int QUARTER = TABLE_SIZE / 4;

// Integer rotation in Q30, so the table is bit-identical whatever the compiler or maths library.
std::array<int32_t, TABLE_SIZE> BuildTable() {
    constexpr int64_t ONE = int64_t{1} << 30;
    constexpr int64_t PI_Q30 = 3373259426; // pi * 2^30
    constexpr int64_t theta = (PI_Q30 + TABLE_SIZE / 4) / (TABLE_SIZE / 2);
    // Taylor terms beyond these are below one unit of Q30 for so small an angle.
    constexpr int64_t sinStep = theta - theta * theta / ONE * theta / ONE / 6;
    constexpr int64_t cosStep = ONE - theta * theta / ONE / 2;

    std::array<int32_t, TABLE_SIZE> table{};
    int64_t x = ONE;
    int64_t y = 0;
    for (int i = 0; i <= QUARTER; ++i) {
        int32_t value = static_cast<int32_t>((y + (1 << 14)) >> 15);
        if (value > 32767) {
            value = 32767;
        }
        // Mirroring the first quarter keeps the cycle exactly odd-symmetric, hence free of DC.
        table[i] = value;
        table[TABLE_SIZE / 2 - i] = value;
        table[(TABLE_SIZE / 2 + i) % TABLE_SIZE] = -value;
        table[(TABLE_SIZE - i) % TABLE_SIZE] = -value;
        const int64_t nextX = (x * cosStep - y * sinStep + ONE / 2) >> 30;
        y = (x * sinStep + y * cosStep + ONE / 2) >> 30;
        x = nextX;
    }
    return table;
}

} // namespace

int32_t SineAt(uint32_t phase) {
    static const std::array<int32_t, TABLE_SIZE> table = BuildTable();
    const uint32_t index = phase >> (32 - TABLE_BITS);
    const int32_t fraction = static_cast<int32_t>((phase >> (16 - TABLE_BITS)) & 0xFFFF);
    const int32_t a = table[index];
    const int32_t b = table[(index + 1) % TABLE_SIZE];
    return a + (((b - a) * fraction) >> 16);
}
