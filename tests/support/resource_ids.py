"""The menu command ids and the name box's control id as the code says them (facts.py), for the
test harnesses of the programs."""

from facts import take

CMD_NEW_GAME, CMD_PAUSE_GAME, CMD_VERSION, CMD_ABOUT, CMD_EXIT, IDC_ENTRY_NAME = take(
    "CMD_NEW_GAME", "CMD_PAUSE_GAME", "CMD_VERSION", "CMD_ABOUT", "CMD_EXIT", "IDC_ENTRY_NAME")
