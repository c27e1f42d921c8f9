"""cmake --install and cpack: the installed layout, the launcher entry and metadata, the
installed copy running, and the .deb's dependencies."""

import os
import shutil
import struct

import harness
from harness import CMD_NEW_GAME, VK_RIGHT, Glomper, Replay, check
from steps import case, fresh, replay_script


@case
def install_and_package(paths):
    """cmake --install lays out the program, its media, launcher entry, metadata and icons in
    their standard places, valid for the desktop's tools, and the installed copy finds its
    media; cpack makes a .deb depending on the libraries and the sound font."""
    work = fresh(paths, "install_and_package")
    prefix = os.path.join(work, "prefix")
    harness.run(["cmake", "--install", paths.build, "--prefix", prefix])
    share = os.path.join(prefix, "share")
    desktop_entry = os.path.join(share, "applications", "org.example.Glomper.desktop")
    metainfo = os.path.join(share, "metainfo", "org.example.Glomper.metainfo.xml")
    for size in (16, 24, 32, 48, 64, 128, 256):
        icon = os.path.join(share, "icons", "hicolor", f"{size}x{size}", "apps", "glomper.png")
        with open(icon, "rb") as picture:
            header = picture.read(26)
        check(struct.unpack(">II", header[16:24]) == (size, size) and header[25] == 6,
              f"{icon} is not a {size} by {size} RGBA PNG")
    for name in os.listdir(paths.media):
        check(os.path.isfile(os.path.join(share, "glomper", name)), f"{name} not installed")
    harness.run(["desktop-file-validate", desktop_entry])
    if shutil.which("appstreamcli"):
        harness.run(["appstreamcli", "validate", "--no-net", metainfo])

    glomper = Glomper(paths, work, ["--scale", "1"], program=os.path.join(prefix, "bin", "glomper"))
    try:
        frames = Replay(paths.replay, os.path.join(work, "replay"), paths.media).frames(
            replay_script(glomper, ["tick 2", "frame scores.ppm"]))
        glomper.tick(2)
        glomper.expect_picture(frames[0], "installed")
        glomper.press("F2", f"command {CMD_NEW_GAME}")
        glomper.press("Right", f"key {VK_RIGHT}")
        glomper.tick(2)
    finally:
        glomper.stop()
    check("cannot" not in glomper.stderr(), f"the installed copy misses files: {glomper.stderr()}")

    packages = os.path.join(work, "packages")
    harness.run(["cpack", "-G", "DEB", "-B", packages], cwd=paths.build)
    deb = [name for name in os.listdir(packages) if name.endswith(".deb")]
    check(len(deb) == 1, f"cpack made {deb}")
    fields = harness.run(["dpkg-deb", "-f", os.path.join(packages, deb[0]), "Depends"], text=True).stdout
    for needed in ("fluid-soundfont-gm", "libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libfluidsynth3"):
        check(needed in fields, f"the package does not depend on {needed}: {fields}")
    contents = harness.run(["dpkg-deb", "-c", os.path.join(packages, deb[0])], text=True).stdout
    for path in ("./usr/bin/glomper", "./usr/share/glomper/INTRO.MID",
                 "./usr/share/applications/org.example.Glomper.desktop",
                 "./usr/share/metainfo/org.example.Glomper.metainfo.xml",
                 "./usr/share/icons/hicolor/256x256/apps/glomper.png"):
        check(path in contents, f"the package lacks {path}")
