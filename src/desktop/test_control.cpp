/*
 * Carries lines from standard input to the event queue and answers back to standard output. A
 * detached thread pushes each line as an event that owns its text, and TakeLine moves the text out
 * and frees it. The two functions that parse a line change no state, so a line can be tried on one
 * after the other.
 */
#include "desktop/test_control.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string_view>

namespace glomper::desktop {

std::unique_ptr<TestControl> TestControl::FromEnvironment(uint32_t lineEvent) {
    const char* wanted = SDL_getenv("GLOMPER_TEST_CONTROL");
    if (wanted == nullptr || std::string_view(wanted) != "1") {
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<TestControl>(new TestControl(lineEvent));
}

TestControl::TestControl(uint32_t lineEvent) {
    // The reader waits on standard input for the rest of the run and goes with the process, so
    // it keeps its own copy of the event type.
    auto* type = new uint32_t(lineEvent);
    SDL_Thread* reader = SDL_CreateThread(ReadLines, "test control", type);
    if (reader == nullptr) {
        // The thread never ran to take ownership of the copy, so it is freed here; the control
        // still exists and can tell, but no lines arrive.
        delete type;
        return;
    }
    SDL_DetachThread(reader);
}

int TestControl::ReadLines(void* lineEvent) {
    const std::unique_ptr<uint32_t> owned(static_cast<uint32_t*>(lineEvent));
    const uint32_t type = *owned;
    std::string line;
    while (std::getline(std::cin, line)) {
        SDL_Event event{};
        event.type = type;
        event.user.data1 = new std::string(line);
        // Anything but 1 means the event was filtered out or refused, so no receiver will free the
        // text.
        if (SDL_PushEvent(&event) != 1) {
            delete static_cast<std::string*>(event.user.data1);
        }
    }
    return 0;
}

std::string TestControl::TakeLine(const SDL_Event& event) {
    auto* line = static_cast<std::string*>(event.user.data1);
    std::string taken = std::move(*line);
    delete line;
    return taken;
}

std::optional<int32_t> TestControl::TicksAsked(const std::string& line) {
    const std::string_view text = line;
    if (!text.starts_with("tick ")) {
        return std::nullopt;
    }
    int32_t ticks = 0;
    const std::string_view number = text.substr(5);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), ticks);
    // The whole rest must be a number: "tick 12" gives 12, while "tick 12x" stops short of the
    // end, "tick " has no digits, and a number too big for int32_t sets an error.
    if (error != std::errc() || end != number.data() + number.size() || ticks < 0) {
        return std::nullopt;
    }
    return ticks;
}

std::optional<bool> TestControl::RealHoldAsked(const std::string& line) {
    if (line == "hold real") {
        return true;
    }
    if (line == "hold virtual") {
        return false;
    }
    return std::nullopt;
}

void TestControl::Tell(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Output to a pipe is buffered, so without the flush a test could wait for a line that has not
    // left the program.
    std::fflush(stdout);
}

} // namespace glomper::desktop
