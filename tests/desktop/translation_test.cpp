// The desktop program's own translations: window layout, command line, keys, settings,
// controllers (a virtual controller driven through SDL's real game-controller layer), the name
// entry's text and the sound font lookup.
#include <SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "core/scores/high_score_table.h"
#include "core/virtual_keys.h"
#include "core/world/player_movement.h"
#include "desktop/controllers.h"
#include "desktop/key_map.h"
#include "desktop/layout.h"
#include "desktop/name_entry.h"
#include "desktop/options.h"
#include "desktop/screen_saver.h"
#include "desktop/settings.h"
#include "desktop/sound_font.h"
#include "front/windows_1252.h"
#include "resource.h"

namespace glomper::desktop {
namespace {

// The factor is the smaller of the two whole quotients, and the margins halve what is left.
// 1280x1024 gives 1280 / 400 = 3 and 1024 / 420 = 2, so the picture is 800x840 at x = (1280 - 800)
// / 2 = 240 and y = (1024 - 840) / 2 = 92. An odd remainder rounds down: 799 - 400 = 399 puts x at
// 199.
TEST(Layout, LargestWholeFactorCentredOnBlack) {
    struct Case {
        int32_t outputWidth, outputHeight;
        PictureRect expected;
    };
    const Case cases[] = {
        {400, 420, {0, 0, 400, 420}},
        {800, 840, {0, 0, 800, 840}},
        {1000, 880, {100, 20, 800, 840}},
        {1280, 1024, {240, 92, 800, 840}},
        {1920, 1080, {560, 120, 800, 840}},
        {2560, 1440, {680, 90, 1200, 1260}},
        {799, 2000, {199, 790, 400, 420}},
        {3840, 2160, {920, 30, 2000, 2100}},
        // The height, not the width, limits the factor: between 400 and 420 pixels a time.
        {1280, 800, {440, 190, 400, 420}},
        {1000, 830, {300, 205, 400, 420}},
        {2560, 1250, {880, 205, 800, 840}},
    };
    for (const Case& c : cases) {
        const PictureRect place = FitWholeFactor(c.outputWidth, c.outputHeight, 400, 420);
        EXPECT_EQ(place.x, c.expected.x) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(place.y, c.expected.y) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(place.width, c.expected.width) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(place.height, c.expected.height) << c.outputWidth << "x" << c.outputHeight;
    }
}

// A scale counts as fitting only if the usable height also leaves room for a title bar. On
// 1920x900, twice the picture is 840 rows and leaves 60, which is too little, so the scale is 1.
// On 1280x1024 the same 840 rows leave 184 and the scale is 2. The window is then centred in the
// usable area from that area's own origin: with a 48-pixel panel, y = 48 + (1032 - 840) / 2 = 144.
// Centring 420 rows in 400 would give y = -10, so the top is held at 32 instead.
TEST(Layout, TheLargestScaleThatFitsWithItsFrame) {
    struct Case {
        // Zero leaves the scale to the program; any other value is the scale the user asked for.
        int32_t wanted;
        PictureRect usable;
        WindowPlace expected;
    };
    const Case cases[] = {
        // The program's choice: 4K gets 4 times, as a 2100-pixel window leaves no room for a
        // title bar.
        {0, {0, 0, 3840, 2160}, {4, false, {1120, 240, 1600, 1680}}},
        {0, {0, 0, 1280, 1024}, {2, false, {240, 92, 800, 840}}},
        {0, {0, 0, 1920, 1080}, {2, false, {560, 120, 800, 840}}},
        {0, {0, 0, 2560, 1440}, {3, false, {680, 90, 1200, 1260}}},
        {0, {0, 0, 1366, 768}, {1, false, {483, 174, 400, 420}}},
        // Room for twice the width and for twice 400 rows, not for twice 420.
        {0, {0, 0, 1920, 900}, {1, false, {760, 240, 400, 420}}},
        // Exactly the window without room for a frame: one size smaller.
        {0, {0, 0, 800, 840}, {1, false, {200, 210, 400, 420}}},
        // A panel above the usable area moves the window down with it.
        {0, {0, 48, 1920, 1032}, {2, false, {560, 144, 800, 840}}},
        // Too small for even one time: one time, its top still below a title bar's room.
        {0, {0, 0, 640, 400}, {1, false, {120, 32, 400, 420}}},
        // Asked for: as asked when it fits, else made smaller, and said so.
        {3, {0, 0, 3840, 2160}, {3, false, {1320, 450, 1200, 1260}}},
        {1, {0, 0, 1280, 1024}, {1, false, {440, 302, 400, 420}}},
        {8, {0, 0, 1280, 1024}, {2, true, {240, 92, 800, 840}}},
        {2, {0, 0, 800, 600}, {1, true, {200, 90, 400, 420}}},
    };
    for (const Case& c : cases) {
        const WindowPlace place = PlaceWindow(c.wanted, c.usable, 400, 420);
        const std::string name = std::to_string(c.wanted) + " on " +
                                 std::to_string(c.usable.width) + "x" +
                                 std::to_string(c.usable.height);
        EXPECT_EQ(place.scale, c.expected.scale) << name;
        // The flag tells of a request that was cut down. With nothing asked for it stays false,
        // even where the next size up just misses, as on 800x840.
        EXPECT_EQ(place.reduced, c.expected.reduced) << name;
        EXPECT_EQ(place.rect.x, c.expected.rect.x) << name;
        EXPECT_EQ(place.rect.y, c.expected.rect.y) << name;
        EXPECT_EQ(place.rect.width, c.expected.rect.width) << name;
        EXPECT_EQ(place.rect.height, c.expected.rect.height) << name;
    }
}

// Taking the vector by value lets a test write its arguments as a braced list. The list starts at
// the first real argument, without a program name in front. The error text is filled in for the
// caller when the result is empty.
std::optional<Options> Parse(std::vector<const char*> arguments, std::string& error) {
    return ParseOptions(arguments, error);
}

// A scale of 0 means that none was asked for, the same 0 that PlaceWindow takes as its own choice.
// Fullscreen has three states, so an empty value can be told from an explicit --windowed. When
// both switches are given the later one wins. The scale's value may follow as its own argument or
// after an equals sign, and MAX_SCALE itself is still accepted.
TEST(CommandLine, KnownOptions) {
    std::string error;
    EXPECT_EQ(Parse({}, error)->scale, 0);
    EXPECT_EQ(Parse({}, error)->fullscreen, std::nullopt);
    EXPECT_EQ(Parse({"--fullscreen"}, error)->fullscreen, true);
    EXPECT_EQ(Parse({"--fullscreen", "--windowed"}, error)->fullscreen, false);
    EXPECT_TRUE(Parse({"-h"}, error)->help);
    EXPECT_EQ(Parse({"--scale", "3"}, error)->scale, 3);
    EXPECT_EQ(Parse({"--scale=8"}, error)->scale, MAX_SCALE);
    EXPECT_TRUE(Parse({"--help"}, error)->help);
    EXPECT_TRUE(Parse({"--version"}, error)->version);
}

// A refused command line gives no options at all, and the message quotes the argument at fault. A
// missing or empty value has nothing to quote, so there the option is named instead. The scale
// must be a whole number from 1 to 8 with nothing after it, which is why 2x is refused, and option
// names are case-sensitive. The message must stay on one line.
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

// One key press and the action it must give. An expected value of {} is the empty action: the key
// does nothing.
struct KeyCase {
    SDL_Keycode key;
    uint16_t modifiers;
    Action expected;
};

// What the default key map makes of each key, pressed or auto-repeated.
void ExpectKeys(std::initializer_list<KeyCase> cases, bool repeat) {
    const KeyMap keys;
    for (const KeyCase& c : cases) {
        // The repeat flag goes in beside the key because the same key can act on its first press
        // and be silent while held, as P does.
        EXPECT_EQ(keys.Translate(c.key, c.modifiers, repeat), c.expected)
            << SDL_GetKeyName(c.key) << " with modifiers " << c.modifiers
            << (repeat ? ", repeated" : "");
    }
}

// A modifier can select a command, be ignored or block the key. Shift turns F1 from about into
// version, makes no difference to P, and Alt leaves the left arrow without an action. Q is a
// command only with Ctrl; alone it falls through to its plain virtual key. Volume carries its
// direction in the code, -1 or 1. Plus is listed three ways because layouts differ: Shift with the
// equals key, a plus key of its own, and the keypad.
TEST(Keys, MenuCommandsFullscreenSoundAndSteering) {
    ExpectKeys(
        {
            {SDLK_F2, KMOD_NONE, {ACTION_COMMAND, CMD_NEW_GAME}},
            {SDLK_p, KMOD_NONE, {ACTION_COMMAND, CMD_PAUSE_GAME}},
            {SDLK_p, KMOD_LSHIFT, {ACTION_COMMAND, CMD_PAUSE_GAME}},
            {SDLK_PAUSE, KMOD_NONE, {ACTION_COMMAND, CMD_PAUSE_GAME}},
            {SDLK_F1, KMOD_NONE, {ACTION_COMMAND, CMD_ABOUT}},
            {SDLK_F1, KMOD_RSHIFT, {ACTION_COMMAND, CMD_VERSION}},
            {SDLK_q, KMOD_LCTRL, {ACTION_COMMAND, CMD_EXIT}},
            {SDLK_q, KMOD_NONE, {ACTION_KEY, VKEY_A + ('Q' - 'A')}},
            {SDLK_F11, KMOD_NONE, {ACTION_FULLSCREEN, 0}},
            {SDLK_RETURN, KMOD_LALT, {ACTION_FULLSCREEN, 0}},
            {SDLK_RETURN, KMOD_NONE, {ACTION_KEY, VKEY_RETURN}},
            {SDLK_m, KMOD_NONE, {ACTION_MUTE, 0}},
            {SDLK_MINUS, KMOD_NONE, {ACTION_VOLUME, -1}},
            {SDLK_KP_MINUS, KMOD_NONE, {ACTION_VOLUME, -1}},
            {SDLK_EQUALS, KMOD_LSHIFT, {ACTION_VOLUME, 1}},
            {SDLK_PLUS, KMOD_NONE, {ACTION_VOLUME, 1}},
            {SDLK_KP_PLUS, KMOD_NONE, {ACTION_VOLUME, 1}},
            {SDLK_w, KMOD_NONE, {ACTION_KEY, VKEY_UP}},
            {SDLK_a, KMOD_NONE, {ACTION_KEY, VKEY_LEFT}},
            {SDLK_s, KMOD_NONE, {ACTION_KEY, VKEY_DOWN}},
            {SDLK_d, KMOD_NONE, {ACTION_KEY, VKEY_RIGHT}},
            // With Alt a key is the menu's on Windows and no game key.
            {SDLK_LEFT, KMOD_LALT, {}},
        },
        false);
}

// Keys without a shortcut are translated by position in their range: SDL's lower-case b becomes
// VKEY_A + 1, z becomes VKEY_A + 25 and the digit 7 becomes VKEY_0 + 7. A modifier key pressed by
// itself still arrives as a key, although SDL reports its own modifier bit as set at that moment.
TEST(Keys, EveryOtherKeyIsItsVirtualKey) {
    ExpectKeys(
        {
            {SDLK_LEFT, KMOD_NONE, {ACTION_KEY, VKEY_LEFT}},
            {SDLK_UP, KMOD_NONE, {ACTION_KEY, VKEY_UP}},
            {SDLK_RIGHT, KMOD_NONE, {ACTION_KEY, VKEY_RIGHT}},
            {SDLK_DOWN, KMOD_NONE, {ACTION_KEY, VKEY_DOWN}},
            {SDLK_b, KMOD_NONE, {ACTION_KEY, VKEY_A + 1}},
            {SDLK_z, KMOD_NONE, {ACTION_KEY, VKEY_A + 25}},
            {SDLK_7, KMOD_NONE, {ACTION_KEY, VKEY_0 + 7}},
            {SDLK_SPACE, KMOD_NONE, {ACTION_KEY, VKEY_SPACE}},
            {SDLK_LCTRL, KMOD_LCTRL, {ACTION_KEY, VKEY_CONTROL}},
            {SDLK_F5, KMOD_NONE, {ACTION_KEY, VKEY_F5}},
        },
        false);
    // Auto-repeats of keys and of the volume go on as on Windows; those of commands do nothing.
    ExpectKeys(
        {
            {SDLK_RIGHT, KMOD_NONE, {ACTION_KEY, VKEY_RIGHT}},
            {SDLK_d, KMOD_NONE, {ACTION_KEY, VKEY_RIGHT}},
            {SDLK_MINUS, KMOD_NONE, {ACTION_VOLUME, -1}},
            {SDLK_p, KMOD_NONE, {}},
            {SDLK_F11, KMOD_NONE, {}},
            {SDLK_m, KMOD_NONE, {}},
        },
        true);
}

// BetweenGames runs on an action already translated and changes only Enter and Space, and only
// while no game runs. An auto-repeat of Enter gives nothing then, so a key still held down when a
// game ends does not start the next one. During a game both keys pass through, repeats included.
TEST(Keys, EnterAndSpaceStartAGameBetweenGames) {
    struct Case {
        Action action;
        bool gameRunning;
        bool repeat;
        Action expected;
    };
    const Action newGame{ACTION_COMMAND, CMD_NEW_GAME};
    const Case cases[] = {
        {{ACTION_KEY, VKEY_RETURN}, false, false, newGame},
        {{ACTION_KEY, VKEY_SPACE}, false, false, newGame},
        {{ACTION_KEY, VKEY_RETURN}, false, true, {}},
        {{ACTION_KEY, VKEY_RETURN}, true, false, {ACTION_KEY, VKEY_RETURN}},
        {{ACTION_KEY, VKEY_SPACE}, true, true, {ACTION_KEY, VKEY_SPACE}},
        {{ACTION_KEY, VKEY_ESCAPE}, false, false, {ACTION_KEY, VKEY_ESCAPE}},
        {{ACTION_FULLSCREEN, 0}, false, false, {ACTION_FULLSCREEN, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BetweenGames(c.action, c.gameRunning, c.repeat), c.expected)
            << c.action.code << " running " << c.gameRunning << " repeat " << c.repeat;
    }
}

// Rebinding replaces the whole key list of an action, and a key given to one action stops serving
// the one that had it: F2 now mutes and no longer starts a game. Keys that lose their action fall
// back to their own virtual key, so M becomes VKEY_A + 12. KeysOf and Help must show the new keys,
// since a user reads them there.
TEST(Keys, ReboundActionsTakeTheirKeysFromTheOthers) {
    std::string error;
    KeyMap keys;
    // ParseKeys splits its text at the word "or" and gives an empty result for a key it does not
    // know, so it may be dereferenced here only because these texts are valid.
    ASSERT_TRUE(keys.Rebind("steer-left", *ParseKeys("J or Ctrl+Left", error)));
    ASSERT_TRUE(keys.Rebind("mute", *ParseKeys("F2", error)));
    EXPECT_EQ(keys.Translate(SDLK_j, KMOD_NONE, false), (Action{ACTION_KEY, VKEY_LEFT}));
    EXPECT_EQ(keys.Translate(SDLK_LEFT, KMOD_LCTRL, false), (Action{ACTION_KEY, VKEY_LEFT}));
    // The table's keys of a rebound action are no longer its own.
    EXPECT_EQ(keys.Translate(SDLK_a, KMOD_NONE, false), (Action{ACTION_KEY, VKEY_A}));
    // The plain left arrow is no longer bound to steering either. It still gives VKEY_LEFT because
    // that is its own virtual key, so this result comes from the fallback and not from the table.
    EXPECT_EQ(keys.Translate(SDLK_LEFT, KMOD_NONE, false), (Action{ACTION_KEY, VKEY_LEFT}));
    EXPECT_EQ(keys.Translate(SDLK_F2, KMOD_NONE, false), (Action{ACTION_MUTE, 0}));
    EXPECT_EQ(keys.Translate(SDLK_m, KMOD_NONE, false), (Action{ACTION_KEY, VKEY_A + 12}));
    EXPECT_EQ(keys.KeysOf("steer-left"), "J or Ctrl+Left");
    EXPECT_NE(keys.Help().find("J or Ctrl+Left: steer left\n"), std::string::npos) << keys.Help();
    EXPECT_NE(keys.Help().find("F2: sound off and on\n"), std::string::npos) << keys.Help();
    // An action name that does not exist is refused with false, whereas an unknown key name is
    // already caught by ParseKeys, which quotes it in the error.
    EXPECT_FALSE(keys.Rebind("jump", *ParseKeys("J", error)));
    EXPECT_FALSE(ParseKeys("J or Nothing", error));
    EXPECT_NE(error.find("'Nothing'"), std::string::npos) << error;
}

// Buttons depend on whether a game runs, the stick does not. The pause command is given even
// between games, while an unassigned button gives the empty action.
TEST(Controllers, ButtonsAndStick) {
    struct ButtonCase {
        SDL_GameControllerButton button;
        bool gameRunning;
        Action expected;
    };
    const ButtonCase buttons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, true, {ACTION_KEY, VKEY_UP}},
        {SDL_CONTROLLER_BUTTON_START, false, {ACTION_COMMAND, CMD_PAUSE_GAME}},
        {SDL_CONTROLLER_BUTTON_A, false, {ACTION_COMMAND, CMD_NEW_GAME}},
        // A starts a game only when none runs.
        {SDL_CONTROLLER_BUTTON_A, true, {}},
        {SDL_CONTROLLER_BUTTON_B, false, {}},
    };
    for (const ButtonCase& c : buttons) {
        EXPECT_EQ(ControllerButtonAction(c.button, c.gameRunning), c.expected)
            << SDL_GameControllerGetStringForButton(c.button) << " running " << c.gameRunning;
    }
    struct StickCase {
        int32_t x, y;
        int32_t expected;
    };
    // A deflection equal to STICK_DEAD_ZONE already counts; one less on both axes does not. Beyond
    // it the axis with the larger magnitude decides: at (-32768, 20000) that is x, so the key is
    // left, and at (20000, -32768) it is y, so the key is up. Positive y points down in SDL. The
    // value -32768 has no positive partner in 16 bits, so its magnitude needs the wider type.
    const StickCase sticks[] = {
        {0, 0, 0},
        {STICK_DEAD_ZONE - 1, -(STICK_DEAD_ZONE - 1), 0},
        {STICK_DEAD_ZONE, 0, VKEY_RIGHT},
        {-32768, 20000, VKEY_LEFT},
        {20000, -32768, VKEY_UP},
        {100, 32767, VKEY_DOWN},
    };
    for (const StickCase& c : sticks) {
        EXPECT_EQ(StickKey(c.x, c.y), c.expected) << c.x << ", " << c.y;
    }
}

// A virtual controller plugged in through SDL: its events go through SDL's mapping and the
// program's translation as a real one's would.
class VirtualController : public ::testing::Test {
  protected:
    // The order matters: SDL must be running before the pad can be attached, and the pad must be
    // attached before it can be opened. The open joystick handle is what the tests use to move
    // buttons and axes.
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // The pad gets as many axes and buttons as SDL has controller constants, so that those
        // constants can be used directly as joystick axis and button numbers.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "virtual pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr);
    }
    // GoogleTest calls this even when SetUp stopped at a failed assertion, so each step checks
    // whether there is something to release. The handle is closed before its device is detached,
    // and SDL is shut down last.
    void TearDown() override {
        if (joystick != nullptr) {
            SDL_JoystickClose(joystick);
        }
        if (device >= 0) {
            SDL_JoystickDetachVirtual(device);
        }
        SDL_Quit();
    }

    // Every action the pending events give.
    std::vector<Action> Actions(bool gameRunning) {
        // Virtual state becomes events only when SDL samples it, so both updates come before the
        // queue is read. The loop then empties the queue, which keeps one call's events out of the
        // next. Events without an action, such as a button's release, are dropped.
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
    // Presses and releases a button, leaving both for the next call of Actions. The update in
    // between is essential: SDL compares states when it samples them, so without it the release
    // would overwrite the press and no event would arise. The release itself is sampled by the
    // update in Actions.
    void Press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick, button, 1);
        SDL_JoystickUpdate();
        SDL_JoystickSetVirtualButton(joystick, button, 0);
    }

    Controllers controllers;
    // A device of -1 and a null joystick mean that there is nothing to release.
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualController, PluggedInItSteersAndCommands) {
    // The events of plugging in give no action but must be translated before the first press,
    // since SDL sends controller button events only for a controller that has been opened.
    EXPECT_TRUE(Actions(true).empty());
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Actions(true), (std::vector<Action>{{ACTION_KEY, VKEY_RIGHT}}));
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(Actions(true), (std::vector<Action>{{ACTION_COMMAND, CMD_PAUSE_GAME}}));
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Actions(false), (std::vector<Action>{{ACTION_COMMAND, CMD_NEW_GAME}}));
}

// A stick gives a key when its direction changes, not with each movement. Going from 30000 to
// 32000 is still down and gives nothing.
TEST_F(VirtualController, StickHeldOverGivesOneKey) {
    Actions(true);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 30000);
    EXPECT_EQ(Actions(true), (std::vector<Action>{{ACTION_KEY, VKEY_DOWN}}));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 32000);
    EXPECT_TRUE(Actions(true).empty());
    // Both axes change before one update, yet only one key may come out. If x = -30000 is read
    // while y is still 32000, the larger y keeps the direction down; once y is 0 the direction is
    // left.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    EXPECT_EQ(Actions(true), (std::vector<Action>{{ACTION_KEY, VKEY_LEFT}}));
}

// SDL reports the removal both as a joystick's and as a controller's, but the game must be told
// only once.
TEST_F(VirtualController, PulledOutItIsInputLostOnce) {
    Actions(true);
    SDL_JoystickClose(joystick);
    // Clearing the handle, and the device below, keeps TearDown from releasing them a second time.
    joystick = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    device = -1;
    EXPECT_EQ(Actions(true), (std::vector<Action>{{ACTION_INPUT_LOST, 0}}));
    EXPECT_TRUE(Actions(true).empty());
}

// The dummy driver lets the test run without a display, and its hint must be set before video
// starts. SDL switches the screen saver off by default, so it is enabled first to give a known
// starting state. A controller used during a game takes the hold; a key press or a tick without a
// running game gives it back.
TEST(ScreenSaver, HeldOffWhileAGameIsPlayedOnAControllerAlone) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_EnableScreenSaver();
    ScreenSaverHold hold;
    hold.ControllerUsed(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "on the title screens";
    hold.ControllerUsed(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    hold.Ticked(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    hold.KeyUsed();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "a key shows the user is there";
    // The hold is taken again so that the next tick has something to release.
    hold.ControllerUsed(true);
    hold.Ticked(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "the game over";
    EXPECT_FALSE(hold.Held());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Text is typed as UTF-8 and stored as Windows-1252, one byte a character. The loop starts at
// 0x20, leaving out the control characters below it.
TEST(NameText, EveryByteTypedComesBackAsItself) {
    for (int32_t byte = 0x20; byte <= 0xFF; ++byte) {
        const std::string stored(1, static_cast<char>(byte));
        NameEntry entry("");
        entry.Type(Utf8FromWindows1252(stored));
        EXPECT_EQ(entry.Text(), stored) << byte;
    }
    NameEntry entry("");
    // The euro sign, a Greek omega, a character outside the basic plane, a broken sequence.
    entry.Type("\xe2\x82\xac \xce\xa9 \xf0\x9f\x98\x80 \xc3");
    // Each character that cannot be stored becomes one question mark, however many bytes it had:
    // the four-byte character and the lone lead byte both give one. The euro sign is byte 0x80.
    EXPECT_EQ(entry.Text(), "\x80 ? ? ?");
}

// Backspace turns Last into Las, and typing two characters gives five stored bytes, because the
// accented letter takes two bytes in UTF-8 but one here. On an empty entry Backspace does nothing.
// The length limit holds both for typed text and for the name the entry starts with.
TEST(NameText, EntryStartsWithTheLastNameAndKeepsItsLength) {
    NameEntry entry("Last");
    entry.Backspace();
    entry.Type("t\xc3\xa9");
    EXPECT_EQ(entry.Text(), "Last\xe9");
    NameEntry empty("");
    empty.Backspace();
    EXPECT_EQ(empty.Text(), "");
    empty.Type(std::string(100, 'x'));
    // No more than the table keeps.
    EXPECT_EQ(empty.Text(), std::string(NAME_MAX_LENGTH, 'x'));
    NameEntry shownTooLong(std::string(90, 'y'));
    EXPECT_EQ(shownTooLong.Text().size(), static_cast<size_t>(NAME_MAX_LENGTH));
}

// A set variable is a colon-separated list whose first usable path wins, with empty pieces
// skipped. If none of its paths is usable the result is empty, without a fall back to the system's
// fonts. Null and empty text both lead to the built-in paths.
TEST(SoundFont, TheEnvironmentIsTheWholeChoiceWhenSet) {
    const std::set<std::string> present = {"/b.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                           "/usr/share/soundfonts/default.sf2"};
    // The lookup asks this function about each path, so the test needs no font files.
    const auto usable = [&](const std::string& path) { return present.contains(path); };
    EXPECT_EQ(FindSoundFont("/a.sf2:/b.sf2", usable), "/b.sf2");
    EXPECT_EQ(FindSoundFont("::/b.sf2:", usable), "/b.sf2");
    EXPECT_EQ(FindSoundFont("/nothing.sf2", usable), std::nullopt);
    // Empty is unset.
    EXPECT_EQ(FindSoundFont("", usable), "/usr/share/sounds/sf2/FluidR3_GM.sf2");
    EXPECT_EQ(FindSoundFont(nullptr, usable), "/usr/share/sounds/sf2/FluidR3_GM.sf2");
    // Hiding the first built-in path shows that the search goes on to a later one.
    const auto noDebianFont = [&](const std::string& path) {
        return usable(path) && path.find("FluidR3") == std::string::npos;
    };
    EXPECT_EQ(FindSoundFont(nullptr, noDebianFont), "/usr/share/soundfonts/default.sf2");
    EXPECT_EQ(FindSoundFont(nullptr, [](const std::string&) { return false; }), std::nullopt);
}

} // namespace
} // namespace glomper::desktop
