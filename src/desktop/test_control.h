#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace glomper::desktop {

// The tests' hold on the program, on only when GLOMPER_TEST_CONTROL is 1 in the environment.
// The game then runs on a virtual clock starting at TEST_CLOCK_START with no timer: each line
// "tick N" on standard input runs N ticks; the game's own holds (a death, a jingle) move the
// clock at once, or take their real time after "hold real" (until "hold virtual"). Standard
// output tells what the program did, one line each: "ready W H CLOCK" once the window shows its
// first picture, then "key K", "command C", "active A", "size W H", "entry open" (with
// "entry ok X Y W H", where its OK lies in the picture), "entry closed", "box open" (with "box
// button X Y W H"), "box key K", "box closed",
// "music ended", "ticked N" and the hold lines taken. While the entry or a box is open, the lines
// wait, as the game does. Nothing else the program does changes.
class TestControl {
  public:
    // The control when the environment asks for it; lines arrive as `lineEvent` events.
    static std::unique_ptr<TestControl> FromEnvironment(uint32_t lineEvent);

    // The text of a line event; call once for each.
    static std::string TakeLine(const SDL_Event& event);
    // The number of ticks a "tick N" line asks for.
    static std::optional<int32_t> TicksAsked(const std::string& line);
    // Whether a "hold real" or "hold virtual" line asks for holds in real time.
    static std::optional<bool> RealHoldAsked(const std::string& line);

    void Tell(const std::string& line);

  private:
    explicit TestControl(uint32_t lineEvent);
    // Reads standard input on a thread of its own; takes the event type, owned by the thread.
    static int ReadLines(void* lineEvent);
};

} // namespace glomper::desktop
