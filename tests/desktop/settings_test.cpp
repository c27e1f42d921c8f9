// The settings file's lines, one at a time and together, and the keys they can bind.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/virtual_keys.h"
#include "desktop/key_map.h"
#include "desktop/settings.h"
#include "resource.h"

namespace glomper::desktop {
namespace {

// Starts from the default settings. The parameter is a plain function pointer, so the lambda
// passed in cannot capture anything.
Settings With(void (*change)(Settings&)) {
    Settings settings;
    change(settings);
    return settings;
}

TEST(Settings, WrittenAndReadBack) {
    Settings settings;
    settings.scale = 3;
    settings.fullscreen = true;
    // The two volumes differ, so that a swap between them on writing or reading would show.
    settings.musicVolume = 40;
    settings.effectsVolume = 70;
    settings.mute = true;
    settings.keys = {{"steer-up", "I"}, {"new-game", "Ctrl+N or F2"}, {"mute", ";"}};
    const ReadSettings read = ParseSettings(FormatSettings(settings));
    EXPECT_EQ(read.settings, settings);
    EXPECT_TRUE(read.skipped.empty());
    EXPECT_EQ(ParseSettings(FormatSettings(Settings{})).settings, Settings{});
    EXPECT_EQ(KeyMapOf(settings).Translate(SDLK_i, KMOD_NONE, false),
              (Action{ACTION_KEY, VKEY_UP}));
}

// Each line after good ones: what it leaves of the settings, and whether it is skipped.
TEST(Settings, EachLineTakenOrSkippedAlone) {
    // The expected settings are those after the whole text, the good lines before included.
    struct Case {
        const char* line;
        Settings expected;
        bool skipped;
    };
    // Four good lines come first, which makes the line under test number 5 and the bare name after
    // it number 6.
    const char* before = "mute = yes\nscale = 2\nmusic-volume = 50\nfullscreen = yes\n";
    const Settings earlier = With(
        [](Settings& s) { s.mute = true, s.scale = 2, s.musicVolume = 50, s.fullscreen = true; });
    // Unlike With, this starts from the earlier lines' values, so a line that disturbed any other
    // setting would fail its case.
    const auto changed = [&](void (*change)(Settings&)) {
        Settings settings = earlier;
        change(settings);
        return settings;
    };
    // Comments and empty lines change nothing and are not reported. A semicolon is a key and
    // starts no comment. One unknown key in a list, or a list of nine keys, costs the whole line
    // and not just the part at fault.
    const Case cases[] = {
        {"scale = 3", changed([](Settings& s) { s.scale = 3; }), false},
        {"  fullscreen=no\t\r", changed([](Settings& s) { s.fullscreen = false; }), false},
        {"music-volume = 0", changed([](Settings& s) { s.musicVolume = 0; }), false},
        {"effects-volume = 30", changed([](Settings& s) { s.effectsVolume = 30; }), false},
        {"mute = no", changed([](Settings& s) { s.mute = false; }), false},
        {"# mute = no", earlier, false},
        {"", earlier, false},
        {"key-steer-left = ;", changed([](Settings& s) {
             s.keys = {{"steer-left", ";"}};
         }),
         false},
        {"key-steer-right = F13 or Shift+,", changed([](Settings& s) {
             s.keys = {{"steer-right", "F13 or Shift+,"}};
         }),
         false},
        // What a line cannot be understood as leaves the setting as an earlier line had it.
        {"mute = true", earlier, true},
        {"fullscreen = maybe", earlier, true},
        {"vsync = yes", earlier, true},
        {"[glomper]", earlier, true},
        {"scale = 9", earlier, true},
        {"scale = two", earlier, true},
        {"music-volume = 101", earlier, true},
        {"effects-volume = -1", earlier, true},
        {"mute", earlier, true},
        {"key-jump = J", earlier, true},
        {"key-steer-up = Up or Nothing", earlier, true},
        {"key-steer-up = A or B or C or D or E or F or G or H or I", earlier, true},
        {"= yes", earlier, true},
    };
    for (const Case& c : cases) {
        // The bare name at the end shows that reading goes on after a line that was skipped.
        const ReadSettings read = ParseSettings(std::string(before) + c.line + "\nscale");
        EXPECT_EQ(read.settings, c.expected) << c.line;
        std::vector<SkippedLine> skipped;
        if (c.skipped) {
            // A skipped line is reported with its own text, so that the player can find it.
            skipped.push_back({5, c.line});
        }
        // The last line, a name without a value, is skipped too; the lines are counted from 1.
        skipped.push_back({6, "scale"});
        EXPECT_EQ(read.skipped, skipped) << c.line;
    }
}

// Without the byte order mark being dropped, the first line's name would not be recognised as
// mute. Of two lines for one action the later wins and leaves a single entry, here the semicolon
// and not Q.
TEST(Settings, ByteOrderMarkLaterLinesAndSkippedLinesKeptAsNotes) {
    const ReadSettings read =
        ParseSettings("\xEF\xBB\xBFmute = yes\nvsync = yes\nkey-mute = Q\nkey-mute = ;\r\n");
    EXPECT_TRUE(read.settings.mute);
    EXPECT_EQ(read.settings.keys, (decltype(Settings::keys){{"mute", ";"}}));
    EXPECT_EQ(read.skipped, (std::vector<SkippedLine>{{2, "vsync = yes"}}));
    // The skipped line is written back behind a # sign, so it survives the rewrite but reads as a
    // comment the next time and is not reported again.
    const std::string rewritten = FormatSettings(read.settings, read.skipped);
    EXPECT_NE(rewritten.find("# not understood, kept as a note: vsync = yes\n"), std::string::npos)
        << rewritten;
    const ReadSettings again = ParseSettings(rewritten);
    EXPECT_EQ(again.settings, read.settings);
    EXPECT_TRUE(again.skipped.empty());
    EXPECT_EQ(SkippedLinesText(read.skipped), "line 2 (vsync = yes)");
    // Three lines are quoted and the others only counted: five skipped lines give three and "2
    // more".
    EXPECT_EQ(
        SkippedLinesText({{1, "a"}, {4, "b"}, {9, "c"}, {10, std::string(50, 'd')}, {11, "e"}}),
        "lines 1 (a), 4 (b), 9 (c) and 2 more");
    // A quoted line is cut after 40 characters, and dots mark the cut.
    EXPECT_EQ(SkippedLinesText({{7, std::string(50, 'd')}}),
              "line 7 (" + std::string(40, 'd') + "...)");
}

// A file as large as a file may be, of lines that all bind one action, binds it once; one line
// of more keys than an action takes is skipped, so that no key map grows past its bound.
TEST(Settings, AFullFileOfKeysBindsEachActionOnce) {
    std::string manyLines;
    // Each line is 24 bytes, so the loop stops after 2731 lines, at 65544 bytes.
    while (manyLines.size() < 64 * 1024) {
        manyLines += "key-steer-left = A or B\n";
    }
    std::string oneLine = "key-steer-left = A";
    // Each turn adds 5 bytes to the first 18, which ends in 13105 keys on one line. Repeats of the
    // same key count towards the limit too.
    while (oneLine.size() < 64 * 1024) {
        oneLine += " or A";
    }
    const ReadSettings many = ParseSettings(manyLines);
    EXPECT_EQ(many.settings.keys, (decltype(Settings::keys){{"steer-left", "A or B"}}));
    EXPECT_TRUE(many.skipped.empty());
    const ReadSettings one = ParseSettings(oneLine);
    // No part of the overlong line is kept, not even its first key.
    EXPECT_TRUE(one.settings.keys.empty());
    EXPECT_EQ(one.skipped.size(), 1u);
}

// Every key SDL names binds, by that name: punctuation, F13 and above, keys without a Windows
// virtual-key code, each with and without modifiers.
TEST(Keys, EveryKeySdlNamesCanBeBound) {
    // The modifiers are the state SDL reports for the keyboard, which tells left from right. The
    // names do not: Ctrl is tried with the left key and Shift with the right.
    struct Case {
        const char* name;
        SDL_Keycode key;
        uint16_t modifiers;
    };
    const Case cases[] = {
        {";", SDLK_SEMICOLON, KMOD_NONE},
        {",", SDLK_COMMA, KMOD_NONE},
        {".", SDLK_PERIOD, KMOD_NONE},
        {"/", SDLK_SLASH, KMOD_NONE},
        {"'", SDLK_QUOTE, KMOD_NONE},
        {"[", SDLK_LEFTBRACKET, KMOD_NONE},
        {"]", SDLK_RIGHTBRACKET, KMOD_NONE},
        {"\\", SDLK_BACKSLASH, KMOD_NONE},
        {"`", SDLK_BACKQUOTE, KMOD_NONE},
        {"F13", SDLK_F13, KMOD_NONE},
        {"F24", SDLK_F24, KMOD_NONE},
        {"Menu", SDLK_MENU, KMOD_NONE},
        {"AudioPlay", SDLK_AUDIOPLAY, KMOD_NONE},
        {"Keypad Enter", SDLK_KP_ENTER, KMOD_NONE},
        {"Ctrl+;", SDLK_SEMICOLON, KMOD_LCTRL},
        {"Shift+F13", SDLK_F13, KMOD_RSHIFT},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto chords = ParseKeys(c.name, error);
        ASSERT_TRUE(chords) << c.name << ": " << error;
        // A new map for each case, so that a binding from an earlier one cannot answer for this
        // one.
        KeyMap keys;
        ASSERT_TRUE(keys.Rebind("pause-game", *chords));
        EXPECT_EQ(keys.Translate(c.key, c.modifiers, false),
                  (Action{ACTION_COMMAND, CMD_PAUSE_GAME}))
            << c.name;
        // No case holds Alt, so the exclusive or adds it. A chord must match its modifiers
        // exactly: Ctrl+; must not fire on Ctrl+Alt+;.
        EXPECT_NE(keys.Translate(c.key, c.modifiers ^ KMOD_LALT, false),
                  (Action{ACTION_COMMAND, CMD_PAUSE_GAME}))
            << c.name << " with Alt as well";
        // The map gives the keys back under the name they were bound by, so the names here must be
        // spelled as SDL spells them.
        EXPECT_EQ(keys.KeysOf("pause-game"), c.name);
    }
    // A Dvorak player's ,aoe.
    std::string error;
    // One map takes all four bindings, which shows that rebinding one direction leaves the others
    // in place. The lower-case letters bind the same keys as capitals would.
    KeyMap keys;
    for (const auto& [action, key] :
         {std::pair{"steer-up", ","}, std::pair{"steer-left", "a"}, std::pair{"steer-down", "o"},
          std::pair{"steer-right", "e"}}) {
        ASSERT_TRUE(keys.Rebind(action, *ParseKeys(key, error)));
    }
    EXPECT_EQ(keys.Translate(SDLK_COMMA, KMOD_NONE, false), (Action{ACTION_KEY, VKEY_UP}));
    EXPECT_EQ(keys.Translate(SDLK_o, KMOD_NONE, false), (Action{ACTION_KEY, VKEY_DOWN}));
    EXPECT_EQ(keys.Translate(SDLK_e, KMOD_NONE, false), (Action{ACTION_KEY, VKEY_RIGHT}));
    EXPECT_EQ(keys.Translate(SDLK_a, KMOD_NONE, false), (Action{ACTION_KEY, VKEY_LEFT}));
    // An unknown name gives no chords at all, which a caller must check before using the result.
    EXPECT_FALSE(ParseKeys("NoSuchKey", error));
}

} // namespace
} // namespace glomper::desktop
