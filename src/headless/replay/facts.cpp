/*
 * Gives out a chosen set of the program's constants as one JSON object of names and numbers. The
 * table is built at compile time from the definitions themselves, so a changed constant shows its
 * new value after a rebuild with nothing to edit here. FactsJson walks the table in order, so a
 * constant added to it appears in the output without further code.
 */
#include "headless/replay/facts.h"

#include <cstdint>
#include <sstream>

#include "core/attract/attract_screens.h"
#include "core/entry_points.h"
#include "core/gfx/tile_numbers.h"
#include "core/ghosts/fright.h"
#include "core/virtual_keys.h"
#include "core/world/cells.h"
#include "resource.h"

namespace glomper {
namespace {

// `name` points to a string literal, which lives as long as the program. The 64-bit value lets
// constants of different integer types share one table, and the braces in the macro refuse a
// constant that would not fit.
struct Fact {
    const char* name;
    int64_t value;
};

// The name is the definition's own, spelled by the preprocessor, so it cannot differ from it.
// clang-format off
#define GLOMPER_FACT(name) Fact{#name, name}
// clang-format on

constexpr Fact FACTS[] = {
    GLOMPER_FACT(TICK_PERIOD_MS), GLOMPER_FACT(TEST_CLOCK_START), GLOMPER_FACT(ATTRACT_SCREEN_MS),
    GLOMPER_FACT(BLUE_PHASE_MS),  GLOMPER_FACT(BLINK_STEP_MS),    GLOMPER_FACT(BLINKS_PER_CYCLE),
    GLOMPER_FACT(MAZE_COLUMNS),   GLOMPER_FACT(MAZE_ROWS),        GLOMPER_FACT(TILE_WALL_H),
    GLOMPER_FACT(TILE_PILL),      GLOMPER_FACT(TILE_POWER_PILL),  GLOMPER_FACT(CMD_NEW_GAME),
    GLOMPER_FACT(CMD_PAUSE_GAME), GLOMPER_FACT(CMD_VERSION),      GLOMPER_FACT(CMD_ABOUT),
    GLOMPER_FACT(CMD_EXIT),       GLOMPER_FACT(IDC_ENTRY_NAME),   GLOMPER_FACT(VKEY_BACK),
    GLOMPER_FACT(VKEY_TAB),       GLOMPER_FACT(VKEY_RETURN),      GLOMPER_FACT(VKEY_SHIFT),
    GLOMPER_FACT(VKEY_CONTROL),   GLOMPER_FACT(VKEY_MENU),        GLOMPER_FACT(VKEY_PAUSE),
    GLOMPER_FACT(VKEY_CAPITAL),   GLOMPER_FACT(VKEY_ESCAPE),      GLOMPER_FACT(VKEY_SPACE),
    GLOMPER_FACT(VKEY_PRIOR),     GLOMPER_FACT(VKEY_NEXT),        GLOMPER_FACT(VKEY_END),
    GLOMPER_FACT(VKEY_HOME),      GLOMPER_FACT(VKEY_LEFT),        GLOMPER_FACT(VKEY_UP),
    GLOMPER_FACT(VKEY_RIGHT),     GLOMPER_FACT(VKEY_DOWN),        GLOMPER_FACT(VKEY_INSERT),
    GLOMPER_FACT(VKEY_DELETE),    GLOMPER_FACT(VKEY_0),           GLOMPER_FACT(VKEY_9),
    GLOMPER_FACT(VKEY_A),         GLOMPER_FACT(VKEY_Z),           GLOMPER_FACT(VKEY_NUMPAD0),
    GLOMPER_FACT(VKEY_NUMPAD9),   GLOMPER_FACT(VKEY_MULTIPLY),    GLOMPER_FACT(VKEY_ADD),
    GLOMPER_FACT(VKEY_SUBTRACT),  GLOMPER_FACT(VKEY_DECIMAL),     GLOMPER_FACT(VKEY_DIVIDE),
    GLOMPER_FACT(VKEY_F1),        GLOMPER_FACT(VKEY_F2),          GLOMPER_FACT(VKEY_F3),
    GLOMPER_FACT(VKEY_F4),        GLOMPER_FACT(VKEY_F5),          GLOMPER_FACT(VKEY_F6),
    GLOMPER_FACT(VKEY_F7),        GLOMPER_FACT(VKEY_F8),          GLOMPER_FACT(VKEY_F9),
    GLOMPER_FACT(VKEY_F10),       GLOMPER_FACT(VKEY_F11),         GLOMPER_FACT(VKEY_F12),
    GLOMPER_FACT(VKEY_NUMLOCK),   GLOMPER_FACT(VKEY_SCROLL),      GLOMPER_FACT(VKEY_OEM_PLUS),
    GLOMPER_FACT(VKEY_OEM_MINUS),
};

#undef GLOMPER_FACT

} // namespace

std::string FactsJson() {
    std::ostringstream json;
    json << '{';
    // Empty before the first fact and a comma after that, so none is left at the end: two facts
    // give {"A": 1, "B": 2}.
    const char* separator = "";
    for (const Fact& fact : FACTS) {
        // The names need no escaping, because each is a C++ identifier and so holds no quote or
        // backslash.
        json << separator << '"' << fact.name << "\": " << fact.value;
        separator = ", ";
    }
    json << '}';
    return json.str();
}

} // namespace glomper
