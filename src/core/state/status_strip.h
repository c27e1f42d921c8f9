#pragma once

#include <cstdint>

namespace glomper {

// What the status strip shows beside the player's score and lives. Drawing the playfield
// moves both on; loading or saving the table sets the high score shown to the table's best.
struct StatusStrip {
    // The high score shown: the table's best, raised to the player's score once it is passed.
    uint32_t displayedHighScore = 0;
    // Animation frame of the lives icons, 0 to 2.
    int32_t livesFrame = 0;
};

} // namespace glomper
