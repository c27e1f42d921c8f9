"""The core's constants the test harnesses and the golden bot need, read from their one
definition: the tick period and the virtual clock's start (src/core/entry_points.h), how long an
attract screen stays (src/core/attract/attract_screens.h), the fright cycle's timing
(src/core/ghosts/fright.h), the maze's size (src/core/world/cells.h), the tile numbers that are
also cell codes (src/core/gfx/tile_numbers.h), and the virtual-key codes by their names
(src/core/virtual_keys.h, VKEY_LEFT and so on; letters and digits are their ASCII codes)."""

import os
import re

_CORE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "core")
_CONSTANT = r"^constexpr u?int32_t (\w+) = (\d+);$"
_ENUMERATOR = r"^\s*(\w+) = (\d+|0x[0-9A-F]+),$"


def _read(name, pattern):
    with open(os.path.join(_CORE, *name.split("/"))) as header:
        return {key: int(value, 0) for key, value in re.findall(pattern, header.read(), re.M)}


def _take(name, pattern, *keys):
    found = _read(name, pattern)
    missing = [key for key in keys if key not in found]
    if missing:
        raise LookupError(f"src/core/{name} does not define {', '.join(missing)}")
    return [found[key] for key in keys]


TICK_PERIOD_MS, TEST_CLOCK_START = _take("entry_points.h", _CONSTANT,
                                         "TICK_PERIOD_MS", "TEST_CLOCK_START")
(ATTRACT_SCREEN_MS,) = _take("attract/attract_screens.h", _CONSTANT, "ATTRACT_SCREEN_MS")
BLUE_PHASE_MS, BLINK_STEP_MS, BLINKS_PER_CYCLE = _take(
    "ghosts/fright.h", _CONSTANT, "BLUE_PHASE_MS", "BLINK_STEP_MS", "BLINKS_PER_CYCLE")
MAZE_COLUMNS, MAZE_ROWS = _take("world/cells.h", _CONSTANT, "MAZE_COLUMNS", "MAZE_ROWS")
TILE_WALL_H, TILE_PILL, TILE_POWER_PILL = _take("gfx/tile_numbers.h", _ENUMERATOR,
                                                "TILE_WALL_H", "TILE_PILL", "TILE_POWER_PILL")

globals().update(_read("virtual_keys.h", r"^\s*(VKEY_\w+) = (0x[0-9A-F]+),$"))
