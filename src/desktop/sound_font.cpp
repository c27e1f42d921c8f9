/*
 * Offers candidate paths in order to the caller's `usable` test and returns the first it accepts;
 * nothing here opens a file itself.
 */
#include "desktop/sound_font.h"

#include <string_view>

namespace glomper::desktop {
namespace {

constexpr const char* STANDARD_PLACES[] = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",       "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/soundfonts/default.sf2",          "/usr/share/soundfonts/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",         "/usr/local/share/soundfonts/default.sf2",
    "/opt/homebrew/share/soundfonts/default.sf2",
};

} // namespace

std::optional<std::string> FindSoundFont(const char* listed,
                                         const std::function<bool(const std::string&)>& usable) {
    if (listed != nullptr && *listed != '\0') {
        std::string_view rest = listed;
        while (!rest.empty()) {
            const size_t end = rest.find(':');
            const std::string path(rest.substr(0, end));
            if (!path.empty() && usable(path)) {
                return path;
            }
            // With no further ':' `end` is npos, so the path above took the whole remainder and
            // the empty rest ends the loop. For "a::b" the middle path is empty and is skipped
            // without asking `usable`.
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        return std::nullopt;
    }
    for (const char* place : STANDARD_PLACES) {
        if (usable(place)) {
            return place;
        }
    }
    return std::nullopt;
}

} // namespace glomper::desktop
