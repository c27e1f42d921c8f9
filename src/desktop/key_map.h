#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/actions.h"
#include "front/shortcuts.h"

namespace glomper::desktop {

// A key as the Windows program would see it: its virtual-key code, or 0 for a key it has none
// for.
int32_t VirtualKeyOf(SDL_Keycode key);

// A key with the modifiers held with it, as a shortcut names it: a key of the table by its
// virtual-key code, any other key SDL can name by its SDL key code (which may have no
// virtual-key code at all: F13 and above, punctuation, a media key).
struct KeyChord {
    int32_t virtualKey = 0;
    SDL_Keycode sdlKey = SDLK_UNKNOWN;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    std::string label;
};

// The most keys one action can be given.
constexpr size_t MAX_KEYS_OF_ACTION = 8;

// Keys written as the help shows them, joined by " or ": "F11 or Alt+Enter". A key is a help
// label of the shortcut table or an SDL key name ("Space", "Keypad +", "J", ";", "F13"), after
// any of "Ctrl+", "Alt+" and "Shift+". Nothing, with the text it could not read in `error`, for
// anything else or for more than MAX_KEYS_OF_ACTION keys.
std::optional<std::vector<KeyChord>> ParseKeys(std::string_view text, std::string& error);

// Between games Enter and Space, the keys people try first, start a game as New Game does; in a
// game they are keys like any other. An auto-repeat starts nothing.
Action BetweenGames(const Action& action, bool gameRunning, bool repeat);

// The keys in use: the shortcut table's, except for the actions given keys of their own.
class KeyMap {
  public:
    KeyMap();

    // The settings' name of each action that keys can be bound to ("new-game", "steer-left").
    static std::vector<std::string> ActionNames();
    // Gives the action named as in ActionNames these keys in place of the table's; false for a
    // name it does not know.
    bool Rebind(std::string_view action, const std::vector<KeyChord>& keys);

    // A key going down: its shortcut, or any other key as its virtual-key code (auto-repeats
    // included). Keys held with Alt are the menu's on Windows and reach no game; a command's
    // auto-repeat does nothing.
    Action Translate(SDL_Keycode key, uint16_t modifiers, bool repeat) const;
    // The keys of each action, one line an action as the table's help has it.
    std::string Help() const;
    // The keys of the action named as in ActionNames, as the help shows them.
    std::string KeysOf(std::string_view action) const;

  private:
    struct Binding {
        ShortcutKind kind;
        int32_t code;
        KeyChord chord;
        ShiftRule shift;
    };
    void SettleShift();
    std::string KeysOf(ShortcutKind kind, int32_t code) const;

    std::vector<Binding> bindings;
};

} // namespace glomper::desktop
