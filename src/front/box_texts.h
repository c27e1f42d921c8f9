#pragma once

#include <string>

namespace glomper {

// The version box's text for a target (TEXT_TARGET_ of res/texts.h), with the program's build
// stamp: "A Glomper Clone for the Desktop\nCompiled on Dec 24 2026 at 09:30:00".
std::string VersionText(const char* target);
// The About box's heading for a target: "Glomper for the Desktop Version 1.00".
std::string AboutHeading(const char* target);

} // namespace glomper
