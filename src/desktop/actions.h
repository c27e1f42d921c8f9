#pragma once

#include <cstdint>

namespace glomper::desktop {

// What a key press or a controller button asks of the game.
enum ActionKind {
    ACTION_NONE,
    ACTION_KEY,        // a key going down, `code` its Windows virtual-key code
    ACTION_COMMAND,    // a menu command, `code` its id
    ACTION_FULLSCREEN, // the window between fullscreen and windowed
    ACTION_MUTE,       // the sound off or back on
    ACTION_VOLUME,     // the sound a step louder (`code` 1) or quieter (-1)
    ACTION_INPUT_LOST, // a controller went: a running game pauses, as when the focus goes
};

struct Action {
    ActionKind kind = ACTION_NONE;
    int32_t code = 0;

    friend bool operator==(const Action&, const Action&) = default;
};

} // namespace glomper::desktop
