#pragma once

#include <cstdint>

namespace glomper {

// The portable generator of the C standard's example, so that a script plays the same on
// every platform. State 1 at start-up, as an unseeded rand().
struct Random {
    uint32_t state = 1;
};

inline void Srand(Random& random, uint32_t seed) {
    random.state = seed;
}

// Returns 0 to 32767.
inline int32_t Rand(Random& random) {
    random.state = random.state * 1103515245u + 12345u;
    return static_cast<int32_t>((random.state / 65536u) % 32768u);
}

} // namespace glomper
