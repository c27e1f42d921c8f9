// The desktop program's own translations: window layout, command line, keys, controllers (a
// virtual controller driven through SDL's real game-controller layer), the name entry's text
// and the sound font lookup.
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/scores/high_score_table.h"
#include "core/world/player_movement.h"
#include "desktop/controllers.h"
#include "desktop/key_map.h"
#include "desktop/layout.h"
#include "desktop/name_entry.h"
#include "desktop/options.h"
#include "desktop/sound_font.h"
#include "resource.h"

namespace glomper::desktop {
namespace {

TEST(Layout, LargestWholeFactorCentredOnBlack) {
    struct Case {
        int32_t outputWidth, outputHeight;
        PictureRect expected;
    };
    const Case cases[] = {
        {400, 420, {0, 0, 400, 420}},       {800, 840, {0, 0, 800, 840}},
        {1000, 880, {100, 20, 800, 840}},   {1280, 1024, {240, 92, 800, 840}},
        {1920, 1080, {560, 120, 800, 840}}, {2560, 1440, {680, 90, 1200, 1260}},
        {799, 2000, {199, 790, 400, 420}},  {3840, 2160, {920, 30, 2000, 2100}},
    };
    for (const Case& c : cases) {
        const PictureRect place = FitWholeFactor(c.outputWidth, c.outputHeight, 400, 420);
        EXPECT_EQ(place.x, c.expected.x) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(place.y, c.expected.y) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(place.width, c.expected.width) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(place.height, c.expected.height) << c.outputWidth << "x" << c.outputHeight;
    }
}

TEST(Layout, TwiceOnlyWhereTheDisplayHasRoom) {
    EXPECT_EQ(StartingScale(0, 1280, 1024, 400, 420), 2);
    EXPECT_EQ(StartingScale(0, 800, 840, 400, 420), 2);
    EXPECT_EQ(StartingScale(0, 1366, 768, 400, 420), 1);
    EXPECT_EQ(StartingScale(0, 799, 2000, 400, 420), 1);
    EXPECT_EQ(StartingScale(3, 800, 600, 400, 420), 3);
}

std::optional<Options> Parse(std::vector<const char*> arguments, std::string& error) {
    return ParseOptions(arguments, error);
}

TEST(CommandLine, KnownOptions) {
    std::string error;
    EXPECT_EQ(Parse({}, error)->scale, 0);
    EXPECT_FALSE(Parse({}, error)->fullscreen);
    EXPECT_TRUE(Parse({"--fullscreen"}, error)->fullscreen);
    EXPECT_FALSE(Parse({"--fullscreen", "--windowed"}, error)->fullscreen);
    EXPECT_EQ(Parse({"--scale", "3"}, error)->scale, 3);
    EXPECT_EQ(Parse({"--scale=8"}, error)->scale, MAX_SCALE);
    EXPECT_TRUE(Parse({"--help"}, error)->help);
    EXPECT_TRUE(Parse({"--version"}, error)->version);
}

TEST(CommandLine, AnythingElseIsNamedInTheError) {
    struct Case {
        std::vector<const char*> arguments;
        std::string named;
    };
    const Case cases[] = {
        {{"--scale"}, "--scale"},           {{"--scale", "0"}, "'0'"},
        {{"--scale", "9"}, "'9'"},          {{"--scale", "2x"}, "'2x'"},
        {{"--scale="}, "--scale"},          {{"-x"}, "'-x'"},
        {{"--windowed", "game"}, "'game'"}, {{"--Scale", "2"}, "'--Scale'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.arguments, error)) << c.named;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(Keys, MenuCommandsAndFullscreen) {
    struct Case {
        SDL_Keycode key;
        uint16_t modifiers;
        Action expected;
    };
    const Case cases[] = {
        {SDLK_F2, KMOD_NONE, {ACTION_COMMAND, CMD_NEW_GAME}},
        {SDLK_p, KMOD_NONE, {ACTION_COMMAND, CMD_PAUSE_GAME}},
        {SDLK_p, KMOD_LSHIFT, {ACTION_COMMAND, CMD_PAUSE_GAME}},
        {SDLK_PAUSE, KMOD_NONE, {ACTION_COMMAND, CMD_PAUSE_GAME}},
        {SDLK_F1, KMOD_NONE, {ACTION_COMMAND, CMD_ABOUT}},
        {SDLK_F1, KMOD_RSHIFT, {ACTION_COMMAND, CMD_VERSION}},
        {SDLK_q, KMOD_LCTRL, {ACTION_COMMAND, CMD_EXIT}},
        {SDLK_q, KMOD_NONE, {ACTION_KEY, 'Q'}},
        {SDLK_F11, KMOD_NONE, {ACTION_FULLSCREEN, 0}},
        {SDLK_RETURN, KMOD_LALT, {ACTION_FULLSCREEN, 0}},
        {SDLK_RETURN, KMOD_NONE, {ACTION_KEY, 13}},
        // With Alt a key is the menu's on Windows and no game key.
        {SDLK_LEFT, KMOD_LALT, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyAction(c.key, c.modifiers, false), c.expected) << SDL_GetKeyName(c.key);
    }
}

TEST(Keys, EveryOtherKeyIsItsVirtualKey) {
    EXPECT_EQ(KeyAction(SDLK_LEFT, KMOD_NONE, false), (Action{ACTION_KEY, VKEY_LEFT}));
    EXPECT_EQ(KeyAction(SDLK_UP, KMOD_NONE, false), (Action{ACTION_KEY, VKEY_UP}));
    EXPECT_EQ(KeyAction(SDLK_RIGHT, KMOD_NONE, false), (Action{ACTION_KEY, VKEY_RIGHT}));
    EXPECT_EQ(KeyAction(SDLK_DOWN, KMOD_NONE, false), (Action{ACTION_KEY, VKEY_DOWN}));
    EXPECT_EQ(KeyAction(SDLK_a, KMOD_NONE, false), (Action{ACTION_KEY, 'A'}));
    EXPECT_EQ(KeyAction(SDLK_z, KMOD_NONE, false), (Action{ACTION_KEY, 'Z'}));
    EXPECT_EQ(KeyAction(SDLK_7, KMOD_NONE, false), (Action{ACTION_KEY, '7'}));
    EXPECT_EQ(KeyAction(SDLK_SPACE, KMOD_NONE, false), (Action{ACTION_KEY, 32}));
    EXPECT_EQ(KeyAction(SDLK_LCTRL, KMOD_LCTRL, false), (Action{ACTION_KEY, 17}));
    EXPECT_EQ(KeyAction(SDLK_F5, KMOD_NONE, false), (Action{ACTION_KEY, 116}));
    // Auto-repeats of keys go on as on Windows; those of commands do nothing.
    EXPECT_EQ(KeyAction(SDLK_RIGHT, KMOD_NONE, true), (Action{ACTION_KEY, VKEY_RIGHT}));
    EXPECT_EQ(KeyAction(SDLK_p, KMOD_NONE, true), Action{});
    EXPECT_EQ(KeyAction(SDLK_F11, KMOD_NONE, true), Action{});
}

TEST(Controllers, ButtonsAndStick) {
    EXPECT_EQ(ControllerButtonAction(SDL_CONTROLLER_BUTTON_DPAD_UP, true),
              (Action{ACTION_KEY, VKEY_UP}));
    EXPECT_EQ(ControllerButtonAction(SDL_CONTROLLER_BUTTON_START, false),
              (Action{ACTION_COMMAND, CMD_PAUSE_GAME}));
    EXPECT_EQ(ControllerButtonAction(SDL_CONTROLLER_BUTTON_A, false),
              (Action{ACTION_COMMAND, CMD_NEW_GAME}));
    EXPECT_EQ(ControllerButtonAction(SDL_CONTROLLER_BUTTON_A, true), Action{});
    EXPECT_EQ(ControllerButtonAction(SDL_CONTROLLER_BUTTON_B, false), Action{});
    EXPECT_EQ(StickKey(0, 0), 0);
    EXPECT_EQ(StickKey(STICK_DEAD_ZONE - 1, -(STICK_DEAD_ZONE - 1)), 0);
    EXPECT_EQ(StickKey(STICK_DEAD_ZONE, 0), VKEY_RIGHT);
    EXPECT_EQ(StickKey(-32768, 20000), VKEY_LEFT);
    EXPECT_EQ(StickKey(20000, -32768), VKEY_UP);
    EXPECT_EQ(StickKey(100, 32767), VKEY_DOWN);
}

// A virtual controller plugged in through SDL: its events go through SDL's mapping and the
// program's translation as a real one's would.
class VirtualController : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "virtual pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr);
    }
    void TearDown() override {
        SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(device);
        SDL_Quit();
    }

    // Every action the pending events give.
    std::vector<Action> Actions(bool gameRunning) {
        SDL_JoystickUpdate();
        SDL_GameControllerUpdate();
        std::vector<Action> actions;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            const Action action = controllers.Translate(event, gameRunning);
            if (action.kind != ACTION_NONE) {
                actions.push_back(action);
            }
        }
        return actions;
    }
    void Press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick, button, 1);
        SDL_JoystickUpdate();
        SDL_JoystickSetVirtualButton(joystick, button, 0);
    }

    Controllers controllers;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualController, PluggedInItSteersAndCommands) {
    EXPECT_TRUE(Actions(true).empty());
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Actions(true), (std::vector<Action>{{ACTION_KEY, VKEY_RIGHT}}));
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(Actions(true), (std::vector<Action>{{ACTION_COMMAND, CMD_PAUSE_GAME}}));
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Actions(false), (std::vector<Action>{{ACTION_COMMAND, CMD_NEW_GAME}}));
}

TEST_F(VirtualController, StickHeldOverGivesOneKey) {
    Actions(true);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 30000);
    EXPECT_EQ(Actions(true), (std::vector<Action>{{ACTION_KEY, VKEY_DOWN}}));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 32000);
    EXPECT_TRUE(Actions(true).empty());
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    EXPECT_EQ(Actions(true), (std::vector<Action>{{ACTION_KEY, VKEY_LEFT}}));
}

TEST(NameText, Utf8BecomesTheTablesCharacters) {
    struct Case {
        std::string utf8;
        std::string latin1;
    };
    const Case cases[] = {
        {"Ada", "Ada"},
        {"Zo\xc3\xab", "Zo\xeb"},         // U+00EB
        {"\xc3\xbf", "\xff"},             // U+00FF, the last that fits
        {"\xc4\x80", "?"},                // U+0100
        {"\xce\xa9 \xe2\x82\xac", "? ?"}, // Greek omega, euro sign
        {"\xf0\x9f\x98\x80!", "?!"},      // outside the basic plane
        {"\xc3", "?"},                    // cut short
        {"\xe2\x82", "??"},               // cut short in the middle
        {"\x80x", "?x"},                  // a continuation byte alone
        {"\xff", "?"},                    // never a lead byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Latin1FromUtf8(c.utf8), c.latin1) << c.utf8;
    }
}

TEST(NameText, EntryStartsWithTheLastNameAndKeepsItsLength) {
    NameEntry entry("Last");
    entry.Backspace();
    entry.Type("t\xc3\xa9");
    EXPECT_EQ(entry.Text(), "Last\xe9");
    NameEntry empty("");
    empty.Backspace();
    EXPECT_EQ(empty.Text(), "");
    empty.Type(std::string(100, 'x'));
    EXPECT_EQ(empty.Text(), std::string(ENTRY_NAME_MAX_LENGTH, 'x'));
    NameEntry shownTooLong(std::string(90, 'y'));
    EXPECT_EQ(shownTooLong.Text().size(), static_cast<size_t>(ENTRY_NAME_MAX_LENGTH));
}

TEST(SoundFont, TheEnvironmentIsTheWholeChoiceWhenSet) {
    const std::set<std::string> present = {"/b.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                           "/usr/share/soundfonts/default.sf2"};
    const auto usable = [&](const std::string& path) { return present.contains(path); };
    EXPECT_EQ(FindSoundFont("/a.sf2:/b.sf2", usable), "/b.sf2");
    EXPECT_EQ(FindSoundFont("::/b.sf2:", usable), "/b.sf2");
    EXPECT_EQ(FindSoundFont("/nothing.sf2", usable), std::nullopt);
    EXPECT_EQ(FindSoundFont("", usable), std::nullopt);
    EXPECT_EQ(FindSoundFont(nullptr, usable), "/usr/share/sounds/sf2/FluidR3_GM.sf2");
    const auto noDebianFont = [&](const std::string& path) {
        return usable(path) && path.find("FluidR3") == std::string::npos;
    };
    EXPECT_EQ(FindSoundFont(nullptr, noDebianFont), "/usr/share/soundfonts/default.sf2");
    EXPECT_EQ(FindSoundFont(nullptr, [](const std::string&) { return false; }), std::nullopt);
}

} // namespace
} // namespace glomper::desktop
