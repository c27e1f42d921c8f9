/*
 * Turns SDL key presses into game actions and reads the key settings that change which key does
 * what. The bindings start as a copy of the SHORTCUTS table; Rebind puts an action's new keys at
 * the front, and Translate takes the first binding that matches, so order decides who owns a key.
 * A key that no binding takes can go to the game as a plain virtual key, and BetweenGames turns
 * such an Enter or Space into New Game. An action is identified by its kind and code together.
 */
#include "desktop/key_map.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

#include "core/virtual_keys.h"
#include "resource.h"

namespace glomper::desktop {
namespace {

struct KeyCode {
    SDL_Keycode key;
    int32_t virtualKey;
};

// The keys that are not letters or digits, by their Windows virtual-key codes.
constexpr KeyCode VIRTUAL_KEYS[] = {
    {SDLK_LEFT, VKEY_LEFT},
    {SDLK_UP, VKEY_UP},
    {SDLK_RIGHT, VKEY_RIGHT},
    {SDLK_DOWN, VKEY_DOWN},
    {SDLK_BACKSPACE, VKEY_BACK},
    {SDLK_TAB, VKEY_TAB},
    {SDLK_RETURN, VKEY_RETURN},
    {SDLK_KP_ENTER, VKEY_RETURN},
    {SDLK_LSHIFT, VKEY_SHIFT},
    {SDLK_RSHIFT, VKEY_SHIFT},
    {SDLK_LCTRL, VKEY_CONTROL},
    {SDLK_RCTRL, VKEY_CONTROL},
    {SDLK_PAUSE, VKEY_PAUSE},
    {SDLK_CAPSLOCK, VKEY_CAPITAL},
    {SDLK_ESCAPE, VKEY_ESCAPE},
    {SDLK_SPACE, VKEY_SPACE},
    {SDLK_PAGEUP, VKEY_PRIOR},
    {SDLK_PAGEDOWN, VKEY_NEXT},
    {SDLK_END, VKEY_END},
    {SDLK_HOME, VKEY_HOME},
    {SDLK_INSERT, VKEY_INSERT},
    {SDLK_DELETE, VKEY_DELETE},
    {SDLK_KP_0, VKEY_NUMPAD0},
    {SDLK_KP_1, VKEY_NUMPAD0 + 1},
    {SDLK_KP_2, VKEY_NUMPAD0 + 2},
    {SDLK_KP_3, VKEY_NUMPAD0 + 3},
    {SDLK_KP_4, VKEY_NUMPAD0 + 4},
    {SDLK_KP_5, VKEY_NUMPAD0 + 5},
    {SDLK_KP_6, VKEY_NUMPAD0 + 6},
    {SDLK_KP_7, VKEY_NUMPAD0 + 7},
    {SDLK_KP_8, VKEY_NUMPAD0 + 8},
    {SDLK_KP_9, VKEY_NUMPAD9},
    {SDLK_KP_MULTIPLY, VKEY_MULTIPLY},
    {SDLK_KP_PLUS, VKEY_ADD},
    {SDLK_KP_MINUS, VKEY_SUBTRACT},
    {SDLK_KP_PERIOD, VKEY_DECIMAL},
    {SDLK_KP_DIVIDE, VKEY_DIVIDE},
    {SDLK_F1, VKEY_F1},
    {SDLK_F2, VKEY_F2},
    {SDLK_F3, VKEY_F3},
    {SDLK_F4, VKEY_F4},
    {SDLK_F5, VKEY_F5},
    {SDLK_F6, VKEY_F6},
    {SDLK_F7, VKEY_F7},
    {SDLK_F8, VKEY_F8},
    {SDLK_F9, VKEY_F9},
    {SDLK_F10, VKEY_F10},
    {SDLK_F11, VKEY_F11},
    {SDLK_F12, VKEY_F12},
    {SDLK_NUMLOCKCLEAR, VKEY_NUMLOCK},
    {SDLK_SCROLLLOCK, VKEY_SCROLL},
    // The key with = and + on it, and a key of + alone where a layout has one.
    {SDLK_EQUALS, VKEY_OEM_PLUS},
    {SDLK_PLUS, VKEY_OEM_PLUS},
    {SDLK_MINUS, VKEY_OEM_MINUS},
};

// The actions by the names the settings give them.
struct ActionName {
    const char* name;
    ShortcutKind kind;
    // The command for a command, the virtual key for steering, and 0 where the kind says it all.
    int32_t code;
};

// Kind and code have to equal those of the action's rows in SHORTCUTS, or Rebind would leave the
// default keys in place beside the new ones.
constexpr ActionName ACTION_NAMES[] = {
    {"new-game", SHORTCUT_COMMAND, CMD_NEW_GAME},
    {"pause-game", SHORTCUT_COMMAND, CMD_PAUSE_GAME},
    {"about", SHORTCUT_COMMAND, CMD_ABOUT},
    {"version", SHORTCUT_COMMAND, CMD_VERSION},
    {"exit", SHORTCUT_COMMAND, CMD_EXIT},
    {"fullscreen", SHORTCUT_FULLSCREEN, 0},
    {"mute", SHORTCUT_MUTE, 0},
    {"volume-down", SHORTCUT_VOLUME_DOWN, 0},
    {"volume-up", SHORTCUT_VOLUME_UP, 0},
    {"steer-left", SHORTCUT_STEER, VKEY_LEFT},
    {"steer-up", SHORTCUT_STEER, VKEY_UP},
    {"steer-right", SHORTCUT_STEER, VKEY_RIGHT},
    {"steer-down", SHORTCUT_STEER, VKEY_DOWN},
};

// Texts of different lengths never match, as std::equal gets both ends. The casts are needed
// because tolower is undefined for a negative char.
bool SameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // For " F2 " first is 1 and the last kept character is at 2, so 2 - 1 + 1 = 2 characters stay.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The SDL key code is not set here, as a table row is known by its virtual key. Of the row's shift
// rule the chord keeps only whether Shift must be held; the constructor puts the full rule in the
// binding.
KeyChord ChordOf(const Shortcut& row) {
    return {.virtualKey = row.virtualKey,
            .ctrl = row.ctrl,
            .alt = row.alt,
            .shift = row.shift == SHIFT_HELD,
            .label = row.label};
}

// One key: a label of the table, or modifiers and an SDL key name.
std::optional<KeyChord> ParseKey(std::string_view text) {
    // Labels come first, so a key can be written just as the table and the help show it, in any
    // case of letters.
    for (size_t i = 0; i < SHORTCUT_COUNT; ++i) {
        const Shortcut& row = SHORTCUTS[i];
        if (SameText(text, row.label)) {
            return ChordOf(row);
        }
    }
    KeyChord chord;
    std::string_view rest = text;
    // Goes round again after any prefix is found, so the modifiers may come in any order: in
    // "Shift+Ctrl+F2" the first pass takes Shift+ and the second Ctrl+.
    for (bool more = true; more;) {
        more = false;
        for (auto [prefix, held] : {std::pair{std::string_view("Ctrl+"), &chord.ctrl},
                                    std::pair{std::string_view("Alt+"), &chord.alt},
                                    std::pair{std::string_view("Shift+"), &chord.shift}}) {
            if (rest.size() > prefix.size() && SameText(rest.substr(0, prefix.size()), prefix)) {
                *held = true;
                rest.remove_prefix(prefix.size());
                more = true;
            }
        }
    }
    chord.sdlKey = SDL_GetKeyFromName(std::string(rest).c_str());
    if (chord.sdlKey == SDLK_UNKNOWN) {
        return std::nullopt;
    }
    // This is 0 for a key VirtualKeyOf does not know; the chord still works, as it is matched by
    // its SDL key code.
    chord.virtualKey = VirtualKeyOf(chord.sdlKey);
    chord.label = std::string(text);
    return chord;
}

// A held key goes on steering and changing the volume, but the other kinds act on the first press
// only, so holding a key does not flip mute or full screen back and forth.
Action ActionOf(ShortcutKind kind, int32_t code, bool repeat) {
    switch (kind) {
    case SHORTCUT_STEER:
        return {ACTION_KEY, code};
    case SHORTCUT_VOLUME_DOWN:
        return {ACTION_VOLUME, -1};
    case SHORTCUT_VOLUME_UP:
        return {ACTION_VOLUME, 1};
    case SHORTCUT_COMMAND:
        return repeat ? Action{} : Action{ACTION_COMMAND, code};
    case SHORTCUT_FULLSCREEN:
        return repeat ? Action{} : Action{ACTION_FULLSCREEN, 0};
    case SHORTCUT_MUTE:
        return repeat ? Action{} : Action{ACTION_MUTE, 0};
    }
    return {};
}

// What the table's help says each action does, in the order of the table's actions.
std::vector<std::string> ActionDescriptions() {
    std::vector<std::string> descriptions;
    std::istringstream help(SHORTCUT_HELP);
    std::string line;
    while (std::getline(help, line)) {
        const size_t colon = line.find(": ");
        // A line such as "F2: New Game" gives "New Game"; one without a colon is taken whole.
        descriptions.push_back(colon == std::string::npos ? line : line.substr(colon + 2));
    }
    return descriptions;
}

// Two chords name the same key: by SDL key code where both have one, else by virtual key.
bool SameKey(const KeyChord& a, const KeyChord& b) {
    if (a.sdlKey != SDLK_UNKNOWN && b.sdlKey != SDLK_UNKNOWN) {
        return a.sdlKey == b.sdlKey;
    }
    // 0 stands for no virtual key, so two keys without one are not the same.
    return a.virtualKey != 0 && a.virtualKey == b.virtualKey;
}

// Names are compared exactly, unlike key labels; null when there is no such action.
const ActionName* Named(std::string_view action) {
    const auto named = std::find_if(std::begin(ACTION_NAMES), std::end(ACTION_NAMES),
                                    [&](const ActionName& known) { return known.name == action; });
    return named == std::end(ACTION_NAMES) ? nullptr : named;
}

} // namespace

int32_t VirtualKeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return VKEY_A + (key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return VKEY_0 + (key - SDLK_0);
    }
    for (const KeyCode& code : VIRTUAL_KEYS) {
        if (code.key == key) {
            return code.virtualKey;
        }
    }
    return 0;
}

Action BetweenGames(const Action& action, bool gameRunning, bool repeat) {
    const bool startKey =
        action.kind == ACTION_KEY && (action.code == VKEY_RETURN || action.code == VKEY_SPACE);
    if (!startKey || gameRunning) {
        return action;
    }
    // A repeat gives nothing, so an Enter still held when a game ends does not start the next.
    return repeat ? Action{} : Action{ACTION_COMMAND, CMD_NEW_GAME};
}

std::optional<std::vector<KeyChord>> ParseKeys(std::string_view text, std::string& error) {
    std::vector<KeyChord> keys;
    constexpr std::string_view OR = " or ";
    while (true) {
        const size_t end = text.find(OR);
        // Without a further " or " end is npos and substr takes all that is left.
        const std::string_view key = Trimmed(text.substr(0, end));
        const std::optional<KeyChord> chord = ParseKey(key);
        if (!chord) {
            error = "no key '" + std::string(key) + "'";
            return std::nullopt;
        }
        // Checked before adding, so exactly MAX_KEYS_OF_ACTION keys pass and the next one fails
        // the whole list.
        if (keys.size() == MAX_KEYS_OF_ACTION) {
            error = "more than " + std::to_string(MAX_KEYS_OF_ACTION) + " keys";
            return std::nullopt;
        }
        keys.push_back(*chord);
        if (end == std::string_view::npos) {
            return keys;
        }
        text.remove_prefix(end + OR.size());
    }
}

KeyMap::KeyMap() {
    for (size_t i = 0; i < SHORTCUT_COUNT; ++i) {
        const Shortcut& row = SHORTCUTS[i];
        bindings.push_back({row.kind, row.code, ChordOf(row), row.shift});
    }
}

std::vector<std::string> KeyMap::ActionNames() {
    std::vector<std::string> names;
    for (const ActionName& action : ACTION_NAMES) {
        names.emplace_back(action.name);
    }
    return names;
}

bool KeyMap::Rebind(std::string_view action, const std::vector<KeyChord>& keys) {
    const ActionName* named = Named(action);
    if (named == nullptr) {
        return false;
    }
    // Its keys come first in the search, so that a key given to it is taken from any action
    // that has it by default.
    std::vector<Binding> rebound;
    for (const KeyChord& chord : keys) {
        // SHIFT_EITHER is only a placeholder; SettleShift works it out once the list is complete.
        rebound.push_back({named->kind, named->code, chord, SHIFT_EITHER});
    }
    // The old bindings of the action all go, so an empty list of keys leaves it with none.
    std::erase_if(bindings, [&](const Binding& binding) {
        return binding.kind == named->kind && binding.code == named->code;
    });
    bindings.insert(bindings.begin(), rebound.begin(), rebound.end());
    SettleShift();
    return true;
}

// Recomputes the shift rule of each binding, since one rebinding can add or remove a shifted twin
// of another's key. With M and Shift+M both bound, plain M must become SHIFT_NOT_HELD, or it could
// take Shift+M's press by standing earlier in the list; when Shift+M goes, M answers with Shift
// held or not.
void KeyMap::SettleShift() {
    for (Binding& binding : bindings) {
        if (binding.chord.shift) {
            binding.shift = SHIFT_HELD;
            continue;
        }
        const bool shiftedTwin =
            std::any_of(bindings.begin(), bindings.end(), [&](const Binding& other) {
                return other.chord.shift && SameKey(other.chord, binding.chord) &&
                       other.chord.ctrl == binding.chord.ctrl &&
                       other.chord.alt == binding.chord.alt;
            });
        binding.shift = shiftedTwin ? SHIFT_NOT_HELD : SHIFT_EITHER;
    }
}

Action KeyMap::Translate(SDL_Keycode key, uint16_t modifiers, bool repeat) const {
    const int32_t virtualKey = VirtualKeyOf(key);
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    for (const Binding& binding : bindings) {
        const KeyChord& chord = binding.chord;
        const bool shiftMatches =
            binding.shift == SHIFT_EITHER || (binding.shift == SHIFT_HELD) == shift;
        // A chord with an SDL key code is matched by that alone, its virtual key ignored.
        const bool keyMatches =
            chord.sdlKey != SDLK_UNKNOWN ? chord.sdlKey == key : chord.virtualKey == virtualKey;
        if (keyMatches && chord.ctrl == ctrl && chord.alt == alt && shiftMatches) {
            return ActionOf(binding.kind, binding.code, repeat);
        }
    }
    // An unbound key with Alt is dropped, while one with Ctrl or Shift still reaches the game.
    if (alt || virtualKey == 0) {
        return {};
    }
    return {ACTION_KEY, virtualKey};
}

std::string KeyMap::Help() const {
    const std::vector<std::string> descriptions = ActionDescriptions();
    // The actions in the table's order, each once.
    std::vector<std::pair<ShortcutKind, int32_t>> actions;
    for (size_t i = 0; i < SHORTCUT_COUNT; ++i) {
        const std::pair action{SHORTCUTS[i].kind, SHORTCUTS[i].code};
        // An action with two rows would otherwise take two descriptions and put the rest out of
        // step.
        if (std::find(actions.begin(), actions.end(), action) == actions.end()) {
            actions.push_back(action);
        }
    }
    std::string help;
    for (size_t i = 0; i < actions.size() && i < descriptions.size(); ++i) {
        help += KeysOf(actions[i].first, actions[i].second) + ": " + descriptions[i] + "\n";
    }
    return help;
}

std::string KeyMap::KeysOf(std::string_view action) const {
    const ActionName* named = Named(action);
    return named != nullptr ? KeysOf(named->kind, named->code) : std::string();
}

std::string KeyMap::KeysOf(ShortcutKind kind, int32_t code) const {
    std::string keys;
    // In search order, so two keys read as "F2 or N", the form ParseKeys splits again.
    for (const Binding& binding : bindings) {
        if (binding.kind == kind && binding.code == code) {
            keys += (keys.empty() ? "" : " or ") + binding.chord.label;
        }
    }
    return keys;
}

} // namespace glomper::desktop
