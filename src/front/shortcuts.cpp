/*
 * Finds the table entry a key press stands for by a linear search in which the first match wins,
 * so the table's order decides between lines that overlap.
 */
#include "front/shortcuts.h"

namespace glomper {

const Shortcut* FindShortcut(int32_t virtualKey, bool ctrl, bool alt, bool shift) {
    for (size_t i = 0; i < SHORTCUT_COUNT; ++i) {
        const Shortcut& shortcut = SHORTCUTS[i];
        const bool shiftMatches =
            shortcut.shift == SHIFT_EITHER || (shortcut.shift == SHIFT_HELD) == shift;
        if (shortcut.virtualKey == virtualKey && shortcut.ctrl == ctrl && shortcut.alt == alt &&
            shiftMatches) {
            return &shortcut;
        }
    }
    return nullptr;
}

} // namespace glomper
