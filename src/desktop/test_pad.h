#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace glomper::desktop {

// The tests' game controller: a virtual one plugged into SDL, whose events come through SDL's
// controller layer and the program's translation as a real one's do. Lines: "pad attach",
// "pad press BUTTON" (SDL's name of a button: a, b, start, dpleft ...) and "pad detach".
class TestPad {
  public:
    TestPad() = default;
    TestPad(const TestPad&) = delete;
    TestPad& operator=(const TestPad&) = delete;
    ~TestPad();

    // Takes a pad line: what was done ("pad attached" ...), or nothing for any other line.
    std::optional<std::string> Take(const std::string& line);

  private:
    void Detach();

    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

} // namespace glomper::desktop
