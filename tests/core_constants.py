"""The core's constants the test harnesses need, read from their one definition: the tick period
and the virtual clock's start (src/core/entry_points.h), and the virtual-key codes by their names
(src/core/virtual_keys.h, VKEY_LEFT and so on; letters and digits are their ASCII codes)."""

import os
import re

_CORE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "core")


def _read(name, pattern):
    with open(os.path.join(_CORE, name)) as header:
        return {key: int(value, 0) for key, value in re.findall(pattern, header.read(), re.M)}


_TIMING = _read("entry_points.h", r"^constexpr uint32_t (\w+) = (\d+);$")
TICK_PERIOD_MS = _TIMING["TICK_PERIOD_MS"]
TEST_CLOCK_START = _TIMING["TEST_CLOCK_START"]

globals().update(_read("virtual_keys.h", r"^\s*(VKEY_\w+) = (0x[0-9A-F]+),$"))
