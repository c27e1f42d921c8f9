#include "desktop/settings.h"

#include <algorithm>
#include <charconv>

#include "desktop/key_map.h"
#include "desktop/options.h"

namespace glomper::desktop {
namespace {

constexpr std::string_view KEY_PREFIX = "key-";

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::optional<int32_t> Number(std::string_view text, int32_t lowest, int32_t highest) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest ||
        value > highest) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> YesOrNo(std::string_view text) {
    if (text == "yes") {
        return true;
    }
    if (text == "no") {
        return false;
    }
    return std::nullopt;
}

// Takes one "name = value" into the settings; false for a name or a value it does not know.
bool Take(Settings& settings, std::string_view name, std::string_view value) {
    if (name == "scale") {
        const std::optional<int32_t> scale = Number(value, 0, MAX_SCALE);
        settings.scale = scale.value_or(0);
        return scale.has_value();
    }
    for (auto [known, number] :
         {std::pair{std::string_view("music-volume"), &settings.musicVolume},
          std::pair{std::string_view("effects-volume"), &settings.effectsVolume}}) {
        if (name == known) {
            const std::optional<int32_t> volume = Number(value, 0, VOLUME_FULL);
            *number = volume.value_or(0);
            return volume.has_value();
        }
    }
    for (auto [known, flag] : {std::pair{std::string_view("fullscreen"), &settings.fullscreen},
                               std::pair{std::string_view("mute"), &settings.mute}}) {
        if (name == known) {
            const std::optional<bool> yes = YesOrNo(value);
            *flag = yes.value_or(false);
            return yes.has_value();
        }
    }
    if (name.starts_with(KEY_PREFIX)) {
        const std::string action(name.substr(KEY_PREFIX.size()));
        const std::vector<std::string> actions = KeyMap::ActionNames();
        std::string unused;
        if (std::find(actions.begin(), actions.end(), action) == actions.end() ||
            !ParseKeys(value, unused)) {
            return false;
        }
        settings.keys.emplace_back(action, value);
        return true;
    }
    return false;
}

} // namespace

std::optional<Settings> ParseSettings(std::string_view text, std::string& error) {
    Settings settings;
    int32_t number = 0;
    while (!text.empty()) {
        ++number;
        const size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos ||
            !Take(settings, Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)))) {
            error = "line " + std::to_string(number) + " (" + std::string(line) + ")";
            return std::nullopt;
        }
    }
    return settings;
}

std::string FormatSettings(const Settings& settings) {
    std::string text =
        "# Glomper's settings, kept by the program. Options on its command line win for a run.\n"
        "# scale: 1 to " +
        std::to_string(MAX_SCALE) + ", 0 for the largest that fits the screen\n";
    text += "scale = " + std::to_string(settings.scale) + "\n";
    text += std::string("fullscreen = ") + (settings.fullscreen ? "yes" : "no") + "\n";
    text += "# volumes: 0 to " + std::to_string(VOLUME_FULL) + "\n";
    text += "music-volume = " + std::to_string(settings.musicVolume) + "\n";
    text += "effects-volume = " + std::to_string(settings.effectsVolume) + "\n";
    text += std::string("mute = ") + (settings.mute ? "yes" : "no") + "\n";
    text += "# Keys: an action and its keys, as \"key-new-game = F2 or Ctrl+N\"; the defaults:\n";
    const KeyMap defaults;
    for (const std::string& action : KeyMap::ActionNames()) {
        text += "# " + std::string(KEY_PREFIX) + action + " = " + defaults.KeysOf(action) + "\n";
    }
    for (const auto& [action, keys] : settings.keys) {
        text += std::string(KEY_PREFIX) + action + " = " + keys + "\n";
    }
    return text;
}

KeyMap KeyMapOf(const Settings& settings) {
    KeyMap keys;
    for (const auto& [action, text] : settings.keys) {
        std::string unused;
        // The file's keys were read when it was, so they read again.
        if (const std::optional<std::vector<KeyChord>> chords = ParseKeys(text, unused)) {
            keys.Rebind(action, *chords);
        }
    }
    return keys;
}

} // namespace glomper::desktop
