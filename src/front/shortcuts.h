#pragma once

#include <cstddef>
#include <cstdint>

namespace glomper {

// What a shortcut of res/shortcuts.txt does.
enum ShortcutKind {
    SHORTCUT_COMMAND,     // the menu command `code`
    SHORTCUT_STEER,       // the game gets the arrow key `code`
    SHORTCUT_FULLSCREEN,  // the window between fullscreen and windowed
    SHORTCUT_MUTE,        // the sound off or back on
    SHORTCUT_VOLUME_DOWN, // the sound quieter
    SHORTCUT_VOLUME_UP,   // the sound louder
};

// Whether Shift must be held for a shortcut: a key that means one thing with Shift and another
// without it refuses Shift on the other line.
enum ShiftRule { SHIFT_EITHER, SHIFT_HELD, SHIFT_NOT_HELD };

struct Shortcut {
    ShortcutKind kind;
    int32_t code;
    int32_t virtualKey;
    bool ctrl;
    bool alt;
    ShiftRule shift;
    const char* label; // as the help names it, "Shift+F1"
};

// The table, in its file's order, made from res/shortcuts.txt at build time.
extern const Shortcut SHORTCUTS[];
extern const size_t SHORTCUT_COUNT;
// The key help: "F2: New Game", one line an action, each line ended by a line break.
extern const char SHORTCUT_HELP[];

// The shortcut of a key going down with those modifiers held, or nullptr.
const Shortcut* FindShortcut(int32_t virtualKey, bool ctrl, bool alt, bool shift);

} // namespace glomper
