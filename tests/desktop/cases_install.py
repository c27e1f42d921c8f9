"""cmake --install and cpack: the installed layout, the launcher entry and metadata, the
installed copy running, and the .deb: its dependencies, its documents and what lintian says."""

import os
import shutil
import struct
import subprocess

import harness
from harness import CMD_NEW_GAME, VK_RIGHT, Glomper, Replay, check
from steps import case, fresh, replay_script


@case
def install_and_package(paths):
    """cmake --install lays out the program, its media, launcher entry, metadata and icons in
    their standard places, valid for the desktop's tools, and the installed copy finds its
    media; cpack makes a .deb depending on the libraries and recommending a sound font, with
    the program under /usr/games, its manual page, copyright and changelog, that lintian
    accepts."""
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

    glomper = Glomper(paths, work, ["--scale", "1"], program=os.path.join(prefix, "games", "glomper"))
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
    deb = os.path.join(packages, deb[0])
    fields = harness.run(["dpkg-deb", "-f", deb, "Depends"], text=True).stdout
    for needed in ("libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libfluidsynth3"):
        check(needed in fields, f"the package does not depend on {needed}: {fields}")
    check("soundfont" not in fields, f"the package depends on a sound font: {fields}")
    recommends = harness.run(["dpkg-deb", "-f", deb, "Recommends"], text=True).stdout
    check(recommends.strip() == "fluid-soundfont-gm | sf2-soundfont-gm", f"Recommends: {recommends}")
    contents = harness.run(["dpkg-deb", "-c", deb], text=True).stdout
    for path in ("./usr/games/glomper", "./usr/share/glomper/INTRO.MID",
                 "./usr/share/man/man6/glomper.6.gz", "./usr/share/doc/glomper/copyright",
                 "./usr/share/doc/glomper/changelog.Debian.gz",
                 "./usr/share/applications/org.example.Glomper.desktop",
                 "./usr/share/metainfo/org.example.Glomper.metainfo.xml",
                 "./usr/share/icons/hicolor/256x256/apps/glomper.png"):
        check(path in contents, f"the package lacks {path}")
    unpacked = os.path.join(work, "unpacked")
    harness.run(["dpkg-deb", "-x", deb, unpacked])
    program = os.path.join(unpacked, "usr", "games", "glomper")
    sections = harness.run(["readelf", "-S", "-W", program], text=True).stdout
    check(".comment" not in sections, "the packaged program keeps its .comment section")
    dynamic = harness.run(["readelf", "-d", "-l", "-W", program], text=True).stdout
    check("BIND_NOW" in dynamic and "GNU_RELRO" in dynamic and "PIE" in dynamic,
          f"the packaged program is not bound at start in a read-only table: {dynamic}")
    with open(os.path.join(paths.build, "CMakeCache.txt")) as cache:
        sanitized = "GLOMPER_SANITIZE:BOOL=ON" in cache.read()
    # The sanitizers' build checks its buffers in their own way.
    if not sanitized:
        symbols = harness.run(["nm", "-D", program], text=True).stdout
        check("_chk@" in symbols, "the packaged program calls no checked buffer functions")
    if shutil.which("lintian"):
        said = subprocess.run(["lintian", "--pedantic", deb], capture_output=True, text=True,
                              timeout=300).stdout.splitlines()
        # An initial upload closes a request-for-packaging bug, which this package has none of.
        unfixable = ("initial-upload-closes-no-bugs",)
        found = [line for line in said if line[:2] in ("E:", "W:", "I:", "P:")
                 and not any(tag in line for tag in unfixable)]
        check(not found, f"lintian: {found}")
