"""The menu command ids and the name box's control id as res/resource.h defines them, for the
test harnesses of the programs."""

import os
import re

_RESOURCE_H = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "resource.h")


def _defines():
    with open(_RESOURCE_H) as header:
        return {name: int(value)
                for name, value in re.findall(r"^#define (\w+) (\d+)$", header.read(), re.M)}


_IDS = _defines()
CMD_NEW_GAME = _IDS["CMD_NEW_GAME"]
CMD_PAUSE_GAME = _IDS["CMD_PAUSE_GAME"]
CMD_VERSION = _IDS["CMD_VERSION"]
CMD_ABOUT = _IDS["CMD_ABOUT"]
CMD_EXIT = _IDS["CMD_EXIT"]
IDC_ENTRY_NAME = _IDS["IDC_ENTRY_NAME"]
