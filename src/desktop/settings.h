#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "desktop/key_map.h"

namespace glomper::desktop {

// The loudest a volume goes, and the step the volume keys take.
constexpr int32_t VOLUME_FULL = 100;
constexpr int32_t VOLUME_STEP = 10;

// What the program remembers from one run to the next.
struct Settings {
    // The window's scale; 0 for the largest that fits the screen.
    int32_t scale = 0;
    bool fullscreen = false;
    int32_t musicVolume = VOLUME_FULL;
    int32_t effectsVolume = VOLUME_FULL;
    bool mute = false;
    // The actions given keys of their own, by their names and their keys as written.
    std::vector<std::pair<std::string, std::string>> keys;

    friend bool operator==(const Settings&, const Settings&) = default;
};

// The settings file: one "name = value" a line; blank lines and lines starting with '#' are
// notes. Names: scale (0 to the largest scale, 0 for the largest that fits), fullscreen and mute
// (yes or no), music-volume and effects-volume (0 to 100), and "key-" with an action's name for
// its keys ("key-steer-left = Left or A"). Nothing, with the line that is wrong in `error`, for
// a file with anything else.
std::optional<Settings> ParseSettings(std::string_view text, std::string& error);

// The file for these settings, with each action's default keys as notes.
std::string FormatSettings(const Settings& settings);

} // namespace glomper::desktop

namespace glomper::desktop {

// The keys in use with these settings: the table's, with the actions the settings bind.
KeyMap KeyMapOf(const Settings& settings);

} // namespace glomper::desktop
