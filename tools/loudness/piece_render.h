#pragma once

#include <optional>
#include <string>

#include "sound.h"

// A MIDI piece from its beginning to the moment the desktop program's synthesiser reports its
// end: the same synthesiser, settings, gain and sound font, at the program's output rate.
std::optional<Sound> RenderPiece(const std::string& soundFont, const std::string& midiFile,
                                 std::string& problem);

// The sound font the desktop program plays with: SDL_SOUNDFONTS, else the standard places.
std::optional<std::string> ProgramSoundFont();
