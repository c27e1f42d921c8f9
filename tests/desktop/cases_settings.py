"""The settings file as players and others leave it: lines the program cannot understand,
punctuation and F13 bound, --help and --version reading it and nothing more, and files that
are no settings at all (a pipe, a link to a device, a file past the size limit, a link where
the program's temporary file would go)."""

import os
import stat
import subprocess

import harness
from harness import CMD_EXIT, CMD_NEW_GAME, VK_LEFT, VK_RIGHT, Glomper, check
from steps import case, fresh, shows_notice

SETTINGS_FILE_LIMIT = 64 * 1024
BYTE_ORDER_MARK = b"\xef\xbb\xbf"
# The X key code of the key F13 on a pc keyboard of the X server's evdev key codes.
F13_KEY_CODE = "191"


def folder_listing(folder):
    return {name: os.lstat(os.path.join(folder, name)) for name in os.listdir(folder)}


def told_lines(glomper, words):
    return [line for line in glomper.stderr().splitlines() if words in line]


@case
def settings_lines(paths):
    """A file with a byte-order mark and three lines the program cannot understand: they are
    told once, on standard error and on screen, by number; the other lines hold (mute, a ';'
    and F13 steering); --help and --version and a run that changes nothing leave the file as
    it is; a change rewrites it with the skipped lines kept as notes and no temporary file
    left."""
    work = fresh(paths, "settings_lines")
    config = os.path.join(work, "config", "glomper")
    os.makedirs(config)
    settings = os.path.join(config, "settings.conf")
    written = (BYTE_ORDER_MARK + b"mute = yes\nvsync = yes\n[glomper]\nkey-steer-left = ;\n"
               b"key-steer-right = F13\nmute = true\n")
    with open(settings, "wb") as out:
        out.write(written)
    before = folder_listing(config)
    environment = {**os.environ, "XDG_CONFIG_HOME": os.path.join(work, "config")}
    for option, printed in [("--help", ";: steer left"), ("--version", "glomper ")]:
        result = subprocess.run([paths.glomper, option], capture_output=True, text=True,
                                timeout=20, env=environment)
        check(result.returncode == 0 and printed in result.stdout, f"{option}: {result}")
        check(folder_listing(config) == before, f"{option} changed the settings folder")
    skipped = "lines 2 (vsync = yes), 3 ([glomper]), 6 (mute = true)"

    glomper = Glomper(paths, work, ["--scale", "1"])
    try:
        check(shows_notice(glomper), "the skipped lines are not shown in the window")
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        glomper.press("semicolon", f"key {VK_LEFT}")
        # F13 by its key code, which the X server names for a media key.
        glomper.press(F13_KEY_CODE, f"key {VK_RIGHT}")
        glomper.press("ctrl+q", f"command {CMD_EXIT}")
        check(glomper.wait_exit() == 0, "exit code not 0")
    finally:
        glomper.stop()
    told = told_lines(glomper, "not understood")
    check(len(told) == 1 and skipped in told[0] and settings in told[0],
          f"the skipped lines not told once by number: {glomper.stderr()!r}")
    check(folder_listing(config) == before, "a run that changed no setting changed the file")

    glomper = Glomper(paths, work, ["--scale", "1"])
    try:
        glomper.press("m", "sound Music 100%.*")
        glomper.press("ctrl+q", f"command {CMD_EXIT}")
        check(glomper.wait_exit() == 0, "exit code not 0")
    finally:
        glomper.stop()
    check(sorted(os.listdir(config)) == ["settings.conf"], f"left in the folder: {os.listdir(config)}")
    with open(settings) as text:
        lines = [line.rstrip("\n") for line in text]
    for line in ("mute = no", "key-steer-left = ;", "key-steer-right = F13",
                 "# not understood, kept as a note: vsync = yes",
                 "# not understood, kept as a note: [glomper]",
                 "# not understood, kept as a note: mute = true"):
        check(line in lines, f"{line!r} not in the rewritten file: {lines}")


def lay_pipe(settings):
    os.mkfifo(settings)


def lay_device_link(settings):
    os.symlink("/dev/zero", settings)


def lay_million_keys(settings):
    with open(settings, "w") as out:
        out.write("key-steer-left = A" + " or A" * 1_000_000 + "\n")


def lay_nine_keys(settings):
    with open(settings, "w") as out:
        out.write("mute = yes\nkey-steer-left = " + " or ".join("ABCDEFGHI") + "\n")


# Each file that is no settings a player wrote: how to lay it, what the program tells, and what
# kind of file the name holds after a change of setting (a file it could not read stays).
HOSTILE_SETTINGS = [
    ("pipe", lay_pipe, "not a regular file", stat.S_ISFIFO),
    ("link_to_dev_zero", lay_device_link, "not a regular file", stat.S_ISLNK),
    ("million_keys", lay_million_keys, f"larger than {SETTINGS_FILE_LIMIT} bytes", stat.S_ISREG),
    ("nine_keys_of_one_action", lay_nine_keys, "line 2 (key-steer-left = A or B or C",
     stat.S_ISREG),
]


@case
def hostile_settings_files(paths):
    """The program starts at once over each hostile settings file, tells what it found on
    standard error and in the window, and never writes over a file it could not read; a link
    where its temporary file would go is never followed."""
    for name, lay, told, kind in HOSTILE_SETTINGS:
        work = fresh(paths, "hostile_" + name)
        config = os.path.join(work, "config", "glomper")
        os.makedirs(config)
        lay(os.path.join(config, "settings.conf"))
        glomper = Glomper(paths, work, ["--scale", "1"])
        try:
            check(shows_notice(glomper), f"{name}: nothing shown in the window")
            glomper.press("minus", "sound .*")
            glomper.press("ctrl+q", f"command {CMD_EXIT}")
            check(glomper.wait_exit() == 0, f"{name}: exit code not 0")
        finally:
            glomper.stop()
        check(told in glomper.stderr(), f"{name}: not told {told!r}: {glomper.stderr()!r}")
        check(kind(os.lstat(os.path.join(config, "settings.conf")).st_mode),
              f"{name}: the settings file is not what it was or what was written")
        check(sorted(os.listdir(config)) == ["settings.conf"],
              f"{name}: left in the folder: {os.listdir(config)}")

    work = fresh(paths, "hostile_link_for_temporary")
    config = os.path.join(work, "config", "glomper")
    os.makedirs(config)
    victim = os.path.join(work, "victim")
    with open(victim, "w") as out:
        out.write("not the program's\n")
    for name in ("settings.conf.new", "settings.conf.tmp", "settings.conf~"):
        os.symlink(victim, os.path.join(config, name))
    glomper = Glomper(paths, work, ["--scale", "1"])
    try:
        glomper.press("m", "sound Sound off.*")
        glomper.press("ctrl+q", f"command {CMD_EXIT}")
        check(glomper.wait_exit() == 0, "exit code not 0")
    finally:
        glomper.stop()
    with open(victim) as text:
        check(text.read() == "not the program's\n", "the save wrote through a link")
    with open(os.path.join(config, "settings.conf")) as text:
        check("mute = yes" in text.read(), "the change was not kept")
