#pragma once

#include <SDL.h>

#include <map>

#include "desktop/actions.h"

namespace glomper::desktop {

// How far the left stick must lean before it steers, of 32767.
constexpr int32_t STICK_DEAD_ZONE = 16000;

// A controller button going down: the d-pad steers like the arrow keys, Start is Pause Game and
// the south button New Game while no game is running.
Action ControllerButtonAction(uint8_t button, bool gameRunning);

// The arrow key the left stick points at, by its stronger axis beyond the dead zone, or 0.
int32_t StickKey(int32_t x, int32_t y);

// The game controllers plugged in, opened as they arrive, and the direction each left stick
// last steered, so that a stick held over gives one key press, as a d-pad button does. One
// pulled out is input lost.
class Controllers {
  public:
    Controllers() = default;
    Controllers(const Controllers&) = delete;
    Controllers& operator=(const Controllers&) = delete;
    ~Controllers();

    // Takes a controller event; returns what it asks of the game.
    Action Translate(const SDL_Event& event, bool gameRunning);

  private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        int32_t stickKey = 0;
    };
    std::map<SDL_JoystickID, Pad> pads;
};

} // namespace glomper::desktop
