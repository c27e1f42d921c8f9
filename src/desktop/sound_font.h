#pragma once

#include <functional>
#include <optional>
#include <string>

namespace glomper::desktop {

// The General MIDI sound font the music plays with. A set SDL_SOUNDFONTS (`listed`, paths
// separated by ':') is the whole choice: its first usable path, or none. Otherwise, or when it
// is empty, the first usable one of the standard places, Debian's fluid-soundfont-gm first.
std::optional<std::string> FindSoundFont(const char* listed,
                                         const std::function<bool(const std::string&)>& usable);

} // namespace glomper::desktop
