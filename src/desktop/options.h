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
    // Each unset when the command line does not say: the settings decide.
    std::optional<bool> fullscreen;
    // 0: not given.
    int32_t scale = 0;
    // A replay file to watch at start; empty when not given.
    std::string replayFile;
};

// Reads the arguments after the program's name. On anything it does not know, returns nothing
// and a one-line `error` naming the argument.
std::optional<Options> ParseOptions(std::span<const char* const> arguments, std::string& error);

// What --help prints, with the keys in use (KeyMap::Help) and the settings file's path.
std::string UsageText(const std::string& keys, const std::string& settingsPath);

} // namespace glomper::desktop
