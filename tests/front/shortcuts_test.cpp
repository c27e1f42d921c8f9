/*
 * Holds the shortcut table to the places that must agree with it. Lookups by key and modifiers are
 * tested first, then the help text. The last two tests read the page's module and the Windows
 * resource script as plain text and compare them with the table, so a change to one side alone
 * fails here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "core/virtual_keys.h"
#include "front/shortcuts.h"
#include "resource.h"

namespace glomper {
namespace {

// Binary mode keeps the bytes as they are in the file. A file that cannot be opened records a
// failure and gives an empty string, and the calling test goes on.
std::string FileText(const char* path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    return {std::istreambuf_iterator<char>(file), {}};
}

// The modifier keys down at the moment of a key press, in the order FindShortcut takes them.
struct Held {
    bool ctrl;
    bool alt;
    bool shift;
};
constexpr Held NONE{false, false, false};
constexpr Held SHIFT{false, false, true};
constexpr Held CTRL{true, false, false};
constexpr Held ALT{false, true, false};

// The resource script is read as text, so its command names need their values here. A name missing
// from this map makes the lookup throw and the test fail, so a new accelerator command needs an
// entry too.
const std::map<std::string, int32_t> COMMAND_IDS = {{"CMD_NEW_GAME", CMD_NEW_GAME},
                                                    {"CMD_PAUSE_GAME", CMD_PAUSE_GAME},
                                                    {"CMD_VERSION", CMD_VERSION},
                                                    {"CMD_ABOUT", CMD_ABOUT},
                                                    {"CMD_EXIT", CMD_EXIT}};

// Letters are looked up by their upper-case character. Shift is ignored for F2 but separates the
// two commands on F1. For steering, the code is the arrow key meant, so W and the up arrow are one
// direction; kinds that need no detail have code 0.
TEST(Shortcuts, KeysFindTheirActions) {
    struct Case {
        const char* what;
        int32_t virtualKey;
        Held held;
        ShortcutKind kind;
        int32_t code;
    };
    const Case cases[] = {
        {"F2", VKEY_F2, NONE, SHORTCUT_COMMAND, CMD_NEW_GAME},
        {"Shift+F2, Shift ignored", VKEY_F2, SHIFT, SHORTCUT_COMMAND, CMD_NEW_GAME},
        {"P", 'P', NONE, SHORTCUT_COMMAND, CMD_PAUSE_GAME},
        {"Pause", VKEY_PAUSE, NONE, SHORTCUT_COMMAND, CMD_PAUSE_GAME},
        {"F1", VKEY_F1, NONE, SHORTCUT_COMMAND, CMD_ABOUT},
        {"Shift+F1", VKEY_F1, SHIFT, SHORTCUT_COMMAND, CMD_VERSION},
        {"Ctrl+Q", 'Q', CTRL, SHORTCUT_COMMAND, CMD_EXIT},
        {"F11", VKEY_F11, NONE, SHORTCUT_FULLSCREEN, 0},
        {"Alt+Enter", VKEY_RETURN, ALT, SHORTCUT_FULLSCREEN, 0},
        {"M", 'M', NONE, SHORTCUT_MUTE, 0},
        {"-", VKEY_OEM_MINUS, NONE, SHORTCUT_VOLUME_DOWN, 0},
        {"keypad -", VKEY_SUBTRACT, NONE, SHORTCUT_VOLUME_DOWN, 0},
        {"+ typed with Shift", VKEY_OEM_PLUS, SHIFT, SHORTCUT_VOLUME_UP, 0},
        {"keypad +", VKEY_ADD, NONE, SHORTCUT_VOLUME_UP, 0},
        {"Left", VKEY_LEFT, NONE, SHORTCUT_STEER, VKEY_LEFT},
        {"W", 'W', NONE, SHORTCUT_STEER, VKEY_UP},
        {"A", 'A', NONE, SHORTCUT_STEER, VKEY_LEFT},
        {"S", 'S', NONE, SHORTCUT_STEER, VKEY_DOWN},
        {"D", 'D', NONE, SHORTCUT_STEER, VKEY_RIGHT},
    };
    for (const Case& c : cases) {
        const Shortcut* shortcut =
            FindShortcut(c.virtualKey, c.held.ctrl, c.held.alt, c.held.shift);
        // This must stop the test, as the next lines read through the pointer.
        ASSERT_NE(shortcut, nullptr) << c.what;
        EXPECT_EQ(shortcut->kind, c.kind) << c.what;
        EXPECT_EQ(shortcut->code, c.code) << c.what;
    }
}

// Ctrl and Alt must match exactly: an extra one spoils a shortcut, and a missing one does too, as
// with Q alone.
TEST(Shortcuts, OtherModifiersFindNothing) {
    struct Case {
        const char* what;
        int32_t virtualKey;
        Held held;
    };
    const Case cases[] = {
        {"Q alone", 'Q', NONE},
        {"Ctrl+P", 'P', CTRL},
        {"Alt+F2", VKEY_F2, ALT},
        {"Enter alone", VKEY_RETURN, NONE},
        {"Ctrl+Enter", VKEY_RETURN, CTRL},
        {"Alt+Left", VKEY_LEFT, ALT},
        {"Ctrl+W", 'W', CTRL},
        {"Space", VKEY_SPACE, NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindShortcut(c.virtualKey, c.held.ctrl, c.held.alt, c.held.shift), nullptr)
            << c.what;
    }
}

// Keys of the same action are joined by "or" on one line, and menu names lose the ampersand that
// marks their mnemonic.
TEST(Shortcuts, HelpListsEachActionOnceWithItsKeys) {
    const std::string help = SHORTCUT_HELP;
    for (const char* line :
         {"F2: New Game\n", "P or Pause: Pause Game\n", "F1: About\n", "Shift+F1: Version\n",
          "Ctrl+Q: Exit\n", "F11 or Alt+Enter: fullscreen\n", "- or Keypad -: volume down\n",
          "Up or W: steer up\n"}) {
        EXPECT_NE(help.find(line), std::string::npos) << line;
    }
    // Every label of the table appears in the help.
    for (size_t i = 0; i < SHORTCUT_COUNT; ++i) {
        EXPECT_NE(help.find(SHORTCUTS[i].label), std::string::npos) << SHORTCUTS[i].label;
    }
    EXPECT_EQ(help.find("&"), std::string::npos) << "a menu mnemonic in the help";
}

// The page's module is written by the same generator from the same table: every line of the
// C++ table is there, in the same order, alike.
TEST(Shortcuts, ThePagesTableIsTheSame) {
    const std::string page = FileText(GLOMPER_FRONT_DATA_JS);
    // Indexed by the table's shift value, so the order of these words must follow that of its
    // constants.
    const char* const shiftNames[] = {"either", "held", "not held"};
    size_t at = 0;
    for (size_t i = 0; i < SHORTCUT_COUNT; ++i) {
        const Shortcut& s = SHORTCUTS[i];
        std::ostringstream line;
        line << "code: " << s.code << ", virtualKey: " << s.virtualKey
             << ", ctrl: " << (s.ctrl ? "true" : "false") << ", alt: " << (s.alt ? "true" : "false")
             << ", shift: '" << shiftNames[s.shift] << "', label: '" << s.label << "'}";
        // The search resumes at the previous hit, so an entry that stands only before it is not
        // found. That is how the order is checked.
        const size_t found = page.find(line.str(), at);
        ASSERT_NE(found, std::string::npos) << line.str();
        at = found;
    }
    std::ostringstream help;
    std::istringstream lines(SHORTCUT_HELP);
    for (std::string line; std::getline(lines, line);) {
        // Each help line is a quoted string of its own in the module, indented by two spaces and
        // followed by a comma.
        EXPECT_NE(page.find("  '" + line + "',\n"), std::string::npos) << line;
    }
}

// The Windows program's accelerators are the table's keys for the same commands.
TEST(Shortcuts, TheWindowsAcceleratorsAreInTheTable) {
    const std::string script = FileText(GLOMPER_RESOURCE_SCRIPT);
    // Matches accelerators whose key is one quoted character. A line such as "Q", CMD_EXIT,
    // VIRTKEY, CONTROL gives the key Q, the command name and the flags as its three groups.
    const std::regex accelerator(R"re(^\s*"(\w)", (\w+), VIRTKEY((?:, \w+)*)\s*$)re",
                                 std::regex::ECMAScript | std::regex::multiline);
    int found = 0;
    for (std::sregex_iterator it(script.begin(), script.end(), accelerator), end; it != end; ++it) {
        const std::string key = (*it)[1];
        const std::string flags = (*it)[3];
        const Shortcut* shortcut = FindShortcut(key[0], flags.find("CONTROL") != std::string::npos,
                                                flags.find("ALT") != std::string::npos,
                                                flags.find("SHIFT") != std::string::npos);
        ASSERT_NE(shortcut, nullptr) << (*it)[0];
        EXPECT_EQ(shortcut->kind, SHORTCUT_COMMAND) << (*it)[0];
        EXPECT_EQ(shortcut->code, COMMAND_IDS.at((*it)[2])) << (*it)[0];
        ++found;
    }
    // Without this the test would pass if the pattern matched nothing, since the loop would never
    // run.
    EXPECT_GT(found, 0);
}

} // namespace
} // namespace glomper
