"""A game controller from start to table: plugged in while the program runs it works at once,
pulled out mid-game it pauses the game, and plugged in again it goes on. The controller is a
virtual one plugged into SDL (the machine has no device to make a real one), so that its
events come through SDL's controller layer as a real one's do."""

import os

from harness import CMD_NEW_GAME, CMD_PAUSE_GAME, VK_RIGHT, Glomper, Replay
from steps import case, fresh, replay_script


def pad(glomper, line, told):
    glomper.send(line)
    glomper.wait_for(told)


@case
def controller_plugged_and_pulled(paths):
    work = fresh(paths, "controller_plugged_and_pulled")
    glomper = Glomper(paths, work, ["--scale", "1"])
    try:
        frames = Replay(paths.replay, os.path.join(work, "replay"), paths.media).frames(
            replay_script(glomper, ["command new", "key right", "tick 6", "activate 0", "tick 6",
                                    "frame paused.ppm", "command pause", "tick 3",
                                    "frame going.ppm"]))
        pad(glomper, "pad attach", "pad attached")
        pad(glomper, "pad press a", f"command {CMD_NEW_GAME}")
        pad(glomper, "pad press dpright", f"key {VK_RIGHT}")
        glomper.tick(6)
        pad(glomper, "pad detach", "controller removed")
        glomper.tick(6)
        glomper.expect_picture(frames[0], "pulled_out")
        pad(glomper, "pad attach", "pad attached")
        pad(glomper, "pad press start", f"command {CMD_PAUSE_GAME}")
        glomper.tick(3)
        glomper.expect_picture(frames[1], "plugged_in_again")
    finally:
        glomper.stop()
