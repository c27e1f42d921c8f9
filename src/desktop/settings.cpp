/*
 * Reads the settings file's text into Settings and writes it back. ParseSettings splits the text
 * into lines and gives each name and value to Take; refused lines are collected, for
 * SkippedLinesText to describe and FormatSettings to write out as notes. A name the file lacks
 * keeps the default in Settings. Key bindings stay text, checked on reading, until KeyMapOf turns
 * them into chords.
 */
#include "desktop/settings.h"

#include <algorithm>
#include <charconv>

#include "desktop/key_map.h"
#include "desktop/options.h"

namespace glomper::desktop {
namespace {

constexpr std::string_view KEY_PREFIX = "key-";
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
// The leading '#' makes the line a comment, so the next reading passes over it and does not report
// it again.
constexpr std::string_view SKIPPED_NOTE = "# not understood, kept as a note: ";
// How many skipped lines the player is told of by number and text, and how much of each.
constexpr size_t SKIPPED_LINES_TOLD = 3;
constexpr size_t SKIPPED_TEXT_TOLD = 40;

// Taking off '\r' lets a file with Windows line ends read the same. Text of blanks alone gives an
// empty view; past that test the search from the end is sure to find something.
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
    // The whole text must be a number in range: "12a", empty text and a value one too high all
    // give nothing, and none is clamped.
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

// Takes one "name = value" into the settings; false, with the settings as they were, for a name
// or a value it does not know.
bool Take(Settings& settings, std::string_view name, std::string_view value) {
    if (name == "scale") {
        // Zero is allowed here, unlike on the command line, and leaves the choice of scale to the
        // screen's size.
        const std::optional<int32_t> scale = Number(value, 0, MAX_SCALE);
        settings.scale = scale.value_or(settings.scale);
        return scale.has_value();
    }
    // Each name is paired with the field it sets, so another volume needs only another pair. A
    // refused value writes the field's old value back.
    for (auto [known, number] :
         {std::pair{std::string_view("music-volume"), &settings.musicVolume},
          std::pair{std::string_view("effects-volume"), &settings.effectsVolume}}) {
        if (name == known) {
            const std::optional<int32_t> volume = Number(value, 0, VOLUME_FULL);
            *number = volume.value_or(*number);
            return volume.has_value();
        }
    }
    for (auto [known, flag] : {std::pair{std::string_view("fullscreen"), &settings.fullscreen},
                               std::pair{std::string_view("mute"), &settings.mute}}) {
        if (name == known) {
            const std::optional<bool> yes = YesOrNo(value);
            *flag = yes.value_or(*flag);
            return yes.has_value();
        }
    }
    if (name.starts_with(KEY_PREFIX)) {
        const std::string action(name.substr(KEY_PREFIX.size()));
        const std::vector<std::string> actions = KeyMap::ActionNames();
        std::string unused;
        // Both the action and its keys must be known before anything is stored, which is what lets
        // KeyMapOf parse them again later. The parser's message is dropped, as the whole line is
        // reported instead.
        if (std::find(actions.begin(), actions.end(), action) == actions.end() ||
            !ParseKeys(value, unused)) {
            return false;
        }
        // A later line for the same action replaces the earlier one's keys, so there is one entry
        // for each action.
        const auto same = std::find_if(settings.keys.begin(), settings.keys.end(),
                                       [&](const auto& keys) { return keys.first == action; });
        if (same != settings.keys.end()) {
            same->second = value;
        } else {
            settings.keys.emplace_back(action, value);
        }
        return true;
    }
    return false;
}

} // namespace

ReadSettings ParseSettings(std::string_view text) {
    ReadSettings read;
    // Left in place, the mark some editors write would become part of the first line's name.
    if (text.starts_with(BYTE_ORDER_MARK)) {
        text.remove_prefix(BYTE_ORDER_MARK.size());
    }
    int32_t number = 0;
    while (!text.empty()) {
        // Counted before blank lines and comments are passed over, so the number is the one a text
        // editor shows, from 1.
        ++number;
        const size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // The last line may lack a newline; the rest is then empty and the loop ends.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        // Splits at the first '=' only: "a = b=c" gives the name "a" and the value "b=c".
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos ||
            !Take(read.settings, Trimmed(line.substr(0, equals)),
                  Trimmed(line.substr(equals + 1)))) {
            read.skipped.push_back({number, std::string(line)});
        }
    }
    return read;
}

std::string SkippedLinesText(const std::vector<SkippedLine>& skipped) {
    std::string text = skipped.size() == 1 ? "line " : "lines ";
    for (size_t i = 0; i < skipped.size() && i < SKIPPED_LINES_TOLD; ++i) {
        text += (i == 0 ? "" : ", ") + std::to_string(skipped[i].number) + " (" +
                skipped[i].text.substr(0, SKIPPED_TEXT_TOLD) +
                (skipped[i].text.size() > SKIPPED_TEXT_TOLD ? "...)" : ")");
    }
    if (skipped.size() > SKIPPED_LINES_TOLD) {
        text += " and " + std::to_string(skipped.size() - SKIPPED_LINES_TOLD) + " more";
    }
    return text;
}

// Writes scale, fullscreen, volumes and mute even at their defaults, in the names and forms Take
// accepts, so the two must change together.
std::string FormatSettings(const Settings& settings, const std::vector<SkippedLine>& skipped) {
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
    // A fresh KeyMap holds the default keys. They are listed as comments, so they show what can be
    // set without binding anything when read.
    const KeyMap defaults;
    for (const std::string& action : KeyMap::ActionNames()) {
        text += "# " + std::string(KEY_PREFIX) + action + " = " + defaults.KeysOf(action) + "\n";
    }
    // Only the bindings in the settings become live lines, with their keys as they were written.
    for (const auto& [action, keys] : settings.keys) {
        text += std::string(KEY_PREFIX) + action + " = " + keys + "\n";
    }
    for (const SkippedLine& line : skipped) {
        text += std::string(SKIPPED_NOTE) + line.text + "\n";
    }
    return text;
}

// Starts from the defaults and rebinds just the actions the settings name.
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
