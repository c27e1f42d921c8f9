/*
 * Fills the printf-style templates of texts.h with a target's name, the version and the build
 * stamp.
 */
#include "front/box_texts.h"

#include <cstdio>

#include "front/build_stamp.h"
#include "texts.h"

namespace glomper {
namespace {

template <typename... Slots> std::string Format(const char* format, Slots... slots) {
    // The first pass only measures. The length leaves out the terminator, so a text of 5
    // characters is written with a limit of 6, its final zero landing on the string's own. The
    // slots must match the format's conversions.
    const int length = std::snprintf(nullptr, 0, format, slots...);
    std::string text(static_cast<size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, slots...);
    return text;
}

} // namespace

std::string WindowsVersionText() {
    return Format(TEXT_VERSION_WINDOWS, TEXT_TARGET_WINDOWS, BUILD_DATE, BUILD_TIME);
}

std::string VersionText(const char* target) {
    return Format(TEXT_VERSION, target, GLOMPER_VERSION, BUILD_DATE, BUILD_TIME);
}

std::string AboutHeading(const char* target) {
    return Format(TEXT_ABOUT_HEADING, target);
}

} // namespace glomper
