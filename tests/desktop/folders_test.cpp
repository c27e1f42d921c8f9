// Where the desktop program keeps its high scores, by the XDG rules.
#include <gtest/gtest.h>

#include "desktop/folders.h"

namespace glomper::desktop {
namespace {

TEST(DataFolder, AnEmptyOrRelativeDataHomeOrHomeIsIgnored) {
    struct Case {
        const char* dataHome;
        const char* home;
        const char* folder;
    };
    // A null pointer stands for an unset variable. An absolute data home wins even without a home;
    // failing that, an absolute home gets .local/share added; with neither, the result is an empty
    // path and not one relative to the current folder.
    const Case cases[] = {
        {"/data", "/home/u", "/data/glomper"},
        {nullptr, "/home/u", "/home/u/.local/share/glomper"},
        {"", "/home/u", "/home/u/.local/share/glomper"},
        {"data", "/home/u", "/home/u/.local/share/glomper"},
        {"./data", "/home/u", "/home/u/.local/share/glomper"},
        {"/data", nullptr, "/data/glomper"},
        {"", nullptr, ""},
        {nullptr, "", ""},
        {nullptr, "home/u", ""},
        {nullptr, ".", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataFolder(c.dataHome, c.home).string(), c.folder)
            << (c.dataHome ? c.dataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

} // namespace
} // namespace glomper::desktop
