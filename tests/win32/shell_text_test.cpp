// The shell's handling of the command line and of the module path.
#include <gtest/gtest.h>

#include <string>

#include "win32/command_line.h"
#include "win32/program_folder.h"

namespace {

struct SkipCase {
    const char* commandLine;
    const char* rest;
};

// An unquoted name ends at the first space, and the spaces after it are skipped too. A tab neither
// ends the name nor is skipped: "glomper.exe\t-x" leaves nothing, "glomper.exe \t-x" leaves
// "\t-x". A quoted name ends at its closing quote; without one the whole line comes back.
TEST(SkipProgramName, LeavesTheRestOfTheLine) {
    const SkipCase cases[] = {
        {"glomper.exe", ""},
        {"glomper.exe   -x y", "-x y"},
        {"glomper.exe\t-x", ""},
        {"glomper.exe \t-x", "\t-x"},
        {"\"C:\\Games\\glomper.exe\"\t-x", "\t-x"},
        {"\"C:\\Program Files\\glomper.exe\"  -x", "-x"},
        {"\"C:\\Games\\glomper.exe\"", ""},
        {"\"C:\\Games\\glomper.exe -x", "\"C:\\Games\\glomper.exe -x"},
        {"", ""},
    };
    for (const SkipCase& c : cases) {
        std::string line = c.commandLine;
        EXPECT_STREQ(glomper::win32::SkipProgramName(line.data()), c.rest) << c.commandLine;
    }
}

struct FolderCase {
    const char* path;
    bool cut;
    const char* folder;
};

// The cut falls just after the last backslash, so a path already ending in one still counts as
// cut. Without a backslash the result is false and the text stays as it was.
TEST(CutToFolder, KeepsTheTrailingBackslash) {
    const FolderCase cases[] = {
        {"C:\\Games\\x.exe", true, "C:\\Games\\"},
        {"\\\\server\\share\\x.exe", true, "\\\\server\\share\\"},
        {"\\x.exe", true, "\\"},
        {"C:\\Games\\", true, "C:\\Games\\"},
        {"x.exe", false, "x.exe"},
        {"", false, ""},
    };
    for (const FolderCase& c : cases) {
        std::string path = c.path;
        EXPECT_EQ(glomper::win32::CutToFolder(path.data()), c.cut) << c.path;
        // Compared as a C string, since a cut made through data() leaves the std::string's own
        // size unchanged.
        EXPECT_STREQ(path.c_str(), c.folder) << c.path;
    }
}

} // namespace
