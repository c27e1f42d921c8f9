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

// A line of the settings file that could not be understood, by its number from 1.
struct SkippedLine {
    int32_t number = 0;
    std::string text;

    friend bool operator==(const SkippedLine&, const SkippedLine&) = default;
};

struct ReadSettings {
    Settings settings;
    std::vector<SkippedLine> skipped;
};

// The settings file: one "name = value" a line, after a byte-order mark if there is one; blank
// lines and lines starting with '#' are notes. Names: scale (0 to the largest scale, 0 for the
// largest that fits), fullscreen and mute (yes or no), music-volume and effects-volume (0 to
// 100), and "key-" with an action's name for its keys ("key-steer-left = Left or A", at most
// MAX_KEYS_OF_ACTION of them). A line it cannot understand is skipped, and what it set stays as
// an earlier line or the defaults had it; a later line of a name wins over an earlier one. Takes
// a time in proportion to the text's length.
ReadSettings ParseSettings(std::string_view text);

// The file for these settings, with each action's default keys as notes, and the lines that
// were skipped kept as notes too, so that a rewrite loses none of what the player wrote.
std::string FormatSettings(const Settings& settings, const std::vector<SkippedLine>& skipped = {});

// What the player is told of skipped lines: their numbers and texts, the first few of them.
std::string SkippedLinesText(const std::vector<SkippedLine>& skipped);

} // namespace glomper::desktop

namespace glomper::desktop {

// The keys in use with these settings: the table's, with the actions the settings bind.
KeyMap KeyMapOf(const Settings& settings);

} // namespace glomper::desktop
