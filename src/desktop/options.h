#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace glomper::desktop {

// The largest window scale the command line may ask for.
constexpr int32_t MAX_SCALE = 8;

struct Options {
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    // 0: the program's choice, the largest that fits the screen.
    int32_t scale = 0;
};

// Reads the arguments after the program's name. On anything it does not know, returns nothing
// and a one-line `error` naming the argument.
std::optional<Options> ParseOptions(std::span<const char* const> arguments, std::string& error);

// What --help prints.
std::string UsageText();

} // namespace glomper::desktop
