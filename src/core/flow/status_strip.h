#pragma once

#include <cstdint>

namespace glomper {

// The two values only the status strip uses.
struct StatusStrip {
    uint32_t displayedHighScore = 0;
    // Animation frame of the lives icons, 0 to 2.
    int32_t livesFrame = 0;
};

} // namespace glomper
