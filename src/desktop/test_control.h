#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace glomper::desktop {

// The tests' hold on the program, on only when GLOMPER_TEST_CONTROL is 1 in the environment.
// The game then runs on a virtual clock starting at TEST_CLOCK_START with no timer: each line
// "tick N" on standard input runs N ticks. Standard output tells what the program did, one line
// each: "ready W H CLOCK" once the window shows its first picture, then "key K", "command C",
// "active A", "size W H", "entry open", "entry closed", "music ended" and "ticked N". Nothing
// else the program does changes.
class TestControl {
  public:
    // The control when the environment asks for it; lines arrive as `lineEvent` events.
    static std::unique_ptr<TestControl> FromEnvironment(uint32_t lineEvent);

    // The text of a line event; call once for each.
    static std::string TakeLine(const SDL_Event& event);
    // The number of ticks a "tick N" line asks for.
    static std::optional<int32_t> TicksAsked(const std::string& line);

    void Tell(const std::string& line);

  private:
    explicit TestControl(uint32_t lineEvent);
    static int ReadLines(void* lineEvent);
};

} // namespace glomper::desktop
