/*
 * Turns SDL controller events into the game's actions and keeps the opened pads in `pads`, keyed
 * by joystick instance id. Buttons map directly, while the left stick is reduced to an arrow key
 * and yields an action only when that key changes.
 */
#include "desktop/controllers.h"

#include <cstdlib>

#include "core/world/player_movement.h"
#include "resource.h"

namespace glomper::desktop {

Action ControllerButtonAction(uint8_t button, bool gameRunning) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return {ACTION_KEY, VKEY_LEFT};
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return {ACTION_KEY, VKEY_UP};
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return {ACTION_KEY, VKEY_RIGHT};
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return {ACTION_KEY, VKEY_DOWN};
    case SDL_CONTROLLER_BUTTON_START:
        return {ACTION_COMMAND, CMD_PAUSE_GAME};
    case SDL_CONTROLLER_BUTTON_A:
        // While a game runs the button does nothing, so a stray press cannot restart it.
        return gameRunning ? Action{} : Action{ACTION_COMMAND, CMD_NEW_GAME};
    default:
        return {};
    }
}

int32_t StickKey(int32_t x, int32_t y) {
    if (std::abs(x) < STICK_DEAD_ZONE && std::abs(y) < STICK_DEAD_ZONE) {
        return 0;
    }
    // The larger deflection wins and a tie goes sideways: (-20000, 15000) gives left. SDL's y axis
    // grows downwards, so a negative y is up.
    if (std::abs(x) >= std::abs(y)) {
        return x < 0 ? VKEY_LEFT : VKEY_RIGHT;
    }
    return y < 0 ? VKEY_UP : VKEY_DOWN;
}

Controllers::~Controllers() {
    for (auto& [id, pad] : pads) {
        SDL_GameControllerClose(pad.controller);
    }
}

Action Controllers::Translate(const SDL_Event& event, bool gameRunning) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // For this event `which` is a device index; in the other events it is the instance id.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            const SDL_JoystickID id =
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (pads.contains(id)) {
                // Opening a pad twice raises SDL's reference count, so the extra reference is
                // given back.
                SDL_GameControllerClose(controller);
            } else {
                pads[id] = {controller, 0};
            }
        }
        return {};
    case SDL_CONTROLLERDEVICEREMOVED:
        if (const auto found = pads.find(event.cdevice.which); found != pads.end()) {
            SDL_GameControllerClose(found->second.controller);
            pads.erase(found);
            return {ACTION_INPUT_LOST, 0};
        }
        return {};
    case SDL_CONTROLLERBUTTONDOWN:
        return ControllerButtonAction(event.cbutton.button, gameRunning);
    case SDL_CONTROLLERAXISMOTION: {
        const auto found = pads.find(event.caxis.which);
        if (found == pads.end() || (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX &&
                                    event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)) {
            return {};
        }
        Pad& pad = found->second;
        // An event carries one axis, so both are read from the pad.
        const int32_t key =
            StickKey(SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTX),
                     SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTY));
        const bool changed = key != pad.stickKey;
        // Stored even when it is 0: holding the stick right sends one key, and letting it centre
        // allows the same key to be sent again.
        pad.stickKey = key;
        return changed && key != 0 ? Action{ACTION_KEY, key} : Action{};
    }
    default:
        return {};
    }
}

} // namespace glomper::desktop
