#pragma once

#include <string>

namespace glomper {

// The Windows program's version box text, with its build stamp:
// "A Glomper Clone for Windows\nCompiled on Dec 24 2026 at 09:30:00".
std::string WindowsVersionText();
// The version box's text for another target (TEXT_TARGET_ of res/texts.h), with the package's
// version and the build stamp:
// "A Glomper Clone for the Desktop\nVersion 1.0.0\nCompiled on Dec 24 2026 at 09:30:00".
std::string VersionText(const char* target);
// The About box's heading for a target other than Windows: "Glomper for the Desktop Version 1.00".
std::string AboutHeading(const char* target);

} // namespace glomper
