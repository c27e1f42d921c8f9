/*
 * Turns the tests' pad lines into calls on an SDL virtual joystick and answers each line it takes
 * with a text. Attaching sets the device index and the open handle, a press needs the handle, and
 * Detach clears both, so it may run again from the destructor without harm. Lines that do not fit
 * the present state give no answer, as do lines meant for others.
 */
#include "desktop/test_pad.h"

#include <string_view>

namespace glomper::desktop {
namespace {

constexpr std::string_view PRESS = "pad press ";

} // namespace

TestPad::~TestPad() {
    Detach();
}

void TestPad::Detach() {
    // The handle is closed before its device is unplugged, and each is reset so that a second call
    // finds nothing to do.
    if (joystick != nullptr) {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
    }
    if (device >= 0) {
        SDL_JoystickDetachVirtual(device);
        device = -1;
    }
}

std::optional<std::string> TestPad::Take(const std::string& line) {
    // While a device is attached, a second "pad attach" matches nothing below and gives no answer.
    if (line == "pad attach" && device < 0) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        joystick = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
        return joystick != nullptr ? "pad attached" : "pad failed " + std::string(SDL_GetError());
    }
    if (line == "pad detach") {
        Detach();
        return "pad detached";
    }
    if (line.starts_with(PRESS) && joystick != nullptr) {
        const SDL_GameControllerButton button =
            SDL_GameControllerGetButtonFromString(line.substr(PRESS.size()).c_str());
        if (button == SDL_CONTROLLER_BUTTON_INVALID) {
            return "pad no button " + line.substr(PRESS.size());
        }
        // Down, seen by SDL, then up at its next look.
        SDL_JoystickSetVirtualButton(joystick, button, 1);
        // Without this update between the two settings SDL would see only the final, released
        // state and send no press.
        SDL_JoystickUpdate();
        SDL_JoystickSetVirtualButton(joystick, button, 0);
        return "pad pressed " + line.substr(PRESS.size());
    }
    return std::nullopt;
}

} // namespace glomper::desktop
