/*
 * Checks the build stamp's form and the version texts and headings made for each target, which
 * must all carry the same stamp and version constants.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "front/box_texts.h"
#include "front/build_stamp.h"
#include "texts.h"

namespace glomper {
namespace {

// The compiler pads a one-digit day with a space, so the day's first place allows a blank.
TEST(BoxTexts, TheStampIsTheCompilersDateAndTime) {
    EXPECT_TRUE(std::regex_match(BUILD_DATE, std::regex("[A-Z][a-z]{2} [ 123][0-9] [0-9]{4}")))
        << BUILD_DATE;
    EXPECT_TRUE(std::regex_match(BUILD_TIME, std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]")))
        << BUILD_TIME;
}

TEST(BoxTexts, EachTargetFillsTheSlots) {
    const std::string stamp = std::string(BUILD_DATE) + " at " + BUILD_TIME;
    // The Windows program's box names no version.
    EXPECT_EQ(WindowsVersionText(), "A Glomper Clone for Windows\nCompiled on " + stamp);
    const std::string version = GLOMPER_VERSION;
    EXPECT_TRUE(std::regex_match(version, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+"))) << version;
    struct Case {
        const char* target;
        std::string version;
        std::string heading;
    };
    // The heading's 1.00 is fixed text and does not follow GLOMPER_VERSION, which appears only in
    // the version text. Both functions choose their wording by the target passed in.
    const Case cases[] = {
        {TEXT_TARGET_DESKTOP,
         "A Glomper Clone for the Desktop\nVersion " + version + "\nCompiled on " + stamp,
         "Glomper for the Desktop Version 1.00"},
        {TEXT_TARGET_WEB,
         "A Glomper Clone for the Web\nVersion " + version + "\nCompiled on " + stamp,
         "Glomper for the Web Version 1.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VersionText(c.target), c.version);
        EXPECT_EQ(AboutHeading(c.target), c.heading);
    }
}

} // namespace
} // namespace glomper
