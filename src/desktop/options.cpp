/*
 * Turns the command line into an Options value and writes the help text. ParseOptions reads from
 * left to right, so the later of --windowed and --fullscreen wins, and it stops at the first
 * argument it cannot take. Both the check of the scale and the help take their limit from
 * MAX_SCALE, so they agree.
 */
#include "desktop/options.h"

#include <charconv>
#include <string_view>

namespace glomper::desktop {
namespace {

std::optional<int32_t> ScaleValue(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "2x" reads as 2 but stops before the x, so it is
    // refused. Empty text and numbers too large for the type come back as errors.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > MAX_SCALE) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<Options> ParseOptions(std::span<const char* const> arguments, std::string& error) {
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            // Reading goes on after this, so a bad argument later still fails the whole command
            // line.
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--windowed") {
            options.fullscreen = false;
        } else if (argument == "--fullscreen") {
            options.fullscreen = true;
        } else if (argument == "--scale" || argument.starts_with("--scale=")) {
            // "--scale=3" carries its value; "--scale 3" takes it from the next argument, and the
            // step of `i` keeps the loop from reading the 3 as an option. A last "--scale" leaves
            // the value empty, which ScaleValue refuses.
            std::string_view value;
            if (argument != "--scale") {
                value = argument.substr(argument.find('=') + 1);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            }
            const std::optional<int32_t> scale = ScaleValue(value);
            if (!scale) {
                error = "glomper: --scale needs a whole number from 1 to " +
                        std::to_string(MAX_SCALE) + ", not '" + std::string(value) + "'";
                return std::nullopt;
            }
            options.scale = *scale;
        } else if (argument == "--replay" || argument.starts_with("--replay=")) {
            if (argument != "--replay") {
                options.replayFile = argument.substr(argument.find('=') + 1);
            } else if (i + 1 < arguments.size()) {
                options.replayFile = arguments[++i];
            }
            // Catches both "--replay=" with nothing after it and a lone "--replay" at the end.
            if (options.replayFile.empty()) {
                error = "glomper: --replay needs a replay file";
                return std::nullopt;
            }
        } else {
            error = "glomper: unknown option '" + std::string(argument) + "' (see glomper --help)";
            return std::nullopt;
        }
    }
    return options;
}

// `keys` goes in as it stands. When it ends its own last line, the newline after it leaves a blank
// line before the settings path.
std::string UsageText(const std::string& keys, const std::string& settingsPath) {
    return "Usage: glomper [OPTION]...\n"
           "The maze-chase game Glomper in a window of its own.\n"
           "\n"
           "  --windowed     start in a window\n"
           "  --fullscreen   start in fullscreen\n"
           "  --scale N      open the window at N times the game's 400 by 420 pixels\n"
           "                 (1 to " +
           std::to_string(MAX_SCALE) +
           "; by default the largest that fits the screen)\n"
           "  --replay FILE  watch the game a replay file holds (or drop one on the window)\n"
           "  -h, --help     print this help and exit\n"
           "  --version      print the version and exit\n"
           "\n"
           "Options given here win over the settings for this run.\n"
           "\n"
           "Keys:\n" +
           keys +
           "\n"
           "Settings (window, sound and keys): " +
           settingsPath +
           "\n"
           "Music needs a General MIDI sound font: SDL_SOUNDFONTS if set, else the system's.\n"
           "More in the manual: man 6 glomper\n";
}

} // namespace glomper::desktop
