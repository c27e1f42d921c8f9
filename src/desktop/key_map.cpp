#include "desktop/key_map.h"

#include "core/world/player_movement.h"
#include "resource.h"

namespace glomper::desktop {
namespace {

struct KeyCode {
    SDL_Keycode key;
    int32_t virtualKey;
};

// The keys that are not letters or digits, by their Windows virtual-key codes.
constexpr KeyCode VIRTUAL_KEYS[] = {
    {SDLK_LEFT, VKEY_LEFT},  {SDLK_UP, VKEY_UP},       {SDLK_RIGHT, VKEY_RIGHT},
    {SDLK_DOWN, VKEY_DOWN},  {SDLK_BACKSPACE, 8},     {SDLK_TAB, 9},
    {SDLK_RETURN, 13},      {SDLK_KP_ENTER, 13},     {SDLK_LSHIFT, 16},
    {SDLK_RSHIFT, 16},      {SDLK_LCTRL, 17},        {SDLK_RCTRL, 17},
    {SDLK_CAPSLOCK, 20},    {SDLK_ESCAPE, 27},       {SDLK_SPACE, 32},
    {SDLK_PAGEUP, 33},      {SDLK_PAGEDOWN, 34},     {SDLK_END, 35},
    {SDLK_HOME, 36},        {SDLK_INSERT, 45},       {SDLK_DELETE, 46},
    {SDLK_KP_0, 96},        {SDLK_KP_1, 97},         {SDLK_KP_2, 98},
    {SDLK_KP_3, 99},        {SDLK_KP_4, 100},        {SDLK_KP_5, 101},
    {SDLK_KP_6, 102},       {SDLK_KP_7, 103},        {SDLK_KP_8, 104},
    {SDLK_KP_9, 105},       {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107},
    {SDLK_KP_MINUS, 109},   {SDLK_KP_PERIOD, 110},   {SDLK_KP_DIVIDE, 111},
    {SDLK_F3, 114},         {SDLK_F4, 115},          {SDLK_F5, 116},
    {SDLK_F6, 117},         {SDLK_F7, 118},          {SDLK_F8, 119},
    {SDLK_F9, 120},         {SDLK_F12, 123},         {SDLK_NUMLOCKCLEAR, 144},
    {SDLK_SCROLLLOCK, 145},
};

Action Command(int32_t command, bool repeat) {
    return repeat ? Action{} : Action{ACTION_COMMAND, command};
}

} // namespace

Action KeyAction(SDL_Keycode key, uint16_t modifiers, bool repeat) {
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        return repeat ? Action{} : Action{ACTION_FULLSCREEN, 0};
    }
    if (alt) {
        return {};
    }
    switch (key) {
    case SDLK_F2:
        return Command(CMD_NEW_GAME, repeat);
    case SDLK_PAUSE:
        return Command(CMD_PAUSE_GAME, repeat);
    case SDLK_F1:
        return Command(shift ? CMD_VERSION : CMD_ABOUT, repeat);
    case SDLK_p:
        if (!ctrl) {
            return Command(CMD_PAUSE_GAME, repeat);
        }
        break;
    case SDLK_q:
        if (ctrl) {
            return Command(CMD_EXIT, repeat);
        }
        break;
    default:
        break;
    }
    if (key >= SDLK_a && key <= SDLK_z) {
        return {ACTION_KEY, 'A' + (key - SDLK_a)};
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return {ACTION_KEY, '0' + (key - SDLK_0)};
    }
    for (const KeyCode& code : VIRTUAL_KEYS) {
        if (code.key == key) {
            return {ACTION_KEY, code.virtualKey};
        }
    }
    return {};
}

} // namespace glomper::desktop
