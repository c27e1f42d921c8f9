"""The core's constants the test harnesses and the golden bot need, as the code says them
(facts.py): the tick period and the virtual clock's start, how long an attract screen stays,
the fright cycle's timing, the maze's size, the tile numbers that are also cell codes, and the
virtual-key codes by their names (VKEY_LEFT and so on; letters and digits are their ASCII
codes)."""

from facts import FACTS, take

TICK_PERIOD_MS, TEST_CLOCK_START = take("TICK_PERIOD_MS", "TEST_CLOCK_START")
(ATTRACT_SCREEN_MS,) = take("ATTRACT_SCREEN_MS")
BLUE_PHASE_MS, BLINK_STEP_MS, BLINKS_PER_CYCLE = take("BLUE_PHASE_MS", "BLINK_STEP_MS",
                                                      "BLINKS_PER_CYCLE")
MAZE_COLUMNS, MAZE_ROWS = take("MAZE_COLUMNS", "MAZE_ROWS")
TILE_WALL_H, TILE_PILL, TILE_POWER_PILL = take("TILE_WALL_H", "TILE_PILL", "TILE_POWER_PILL")

globals().update({name: value for name, value in FACTS.items() if name.startswith("VKEY_")})
