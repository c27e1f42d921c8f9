"""cmake --install and cpack: the installed layout, the launcher entry and metadata, the
installed copy running, and the .deb: its dependencies, its documents and what lintian says; the
same .deb built from debian/ by dpkg-buildpackage; the hardening of the program in both."""

import os
import shutil
import struct
import subprocess

import harness
from harness import CMD_NEW_GAME, VK_RIGHT, Glomper, Replay, check
from steps import case, fresh, replay_script

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# An initial upload closes a request-for-packaging bug, which this package has none of.
LINTIAN_UNFIXABLE = ("initial-upload-closes-no-bugs",)
PACKAGE_PATHS = ("./usr/games/glomper", "./usr/share/glomper/INTRO.MID",
                 "./usr/share/man/man6/glomper.6.gz", "./usr/share/doc/glomper/copyright",
                 "./usr/share/doc/glomper/changelog.Debian.gz",
                 "./usr/share/applications/org.example.Glomper.desktop",
                 "./usr/share/metainfo/org.example.Glomper.metainfo.xml",
                 "./usr/share/icons/hicolor/256x256/apps/glomper.png")


def check_package(deb, work):
    """The .deb's dependencies, its files and lintian's word on it; returns its program,
    unpacked."""
    fields = harness.run(["dpkg-deb", "-f", deb, "Depends"], text=True).stdout
    for needed in ("libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libfluidsynth3"):
        check(needed in fields, f"the package does not depend on {needed}: {fields}")
    check("soundfont" not in fields, f"the package depends on a sound font: {fields}")
    recommends = harness.run(["dpkg-deb", "-f", deb, "Recommends"], text=True).stdout
    check(recommends.strip() == "fluid-soundfont-gm | sf2-soundfont-gm", f"Recommends: {recommends}")
    contents = harness.run(["dpkg-deb", "-c", deb], text=True).stdout
    for path in PACKAGE_PATHS:
        check(path in contents, f"the package lacks {path}")
    unpacked = os.path.join(work, "unpacked")
    shutil.rmtree(unpacked, ignore_errors=True)
    harness.run(["dpkg-deb", "-x", deb, unpacked])
    with open(os.path.join(unpacked, "usr", "share", "doc", "glomper", "copyright")) as shipped, \
            open(os.path.join(SOURCE, "debian", "copyright")) as source:
        check(shipped.read() == source.read(), "the package's copyright is not debian/copyright")
    if shutil.which("lintian"):
        said = subprocess.run(["lintian", "--pedantic", deb], capture_output=True, text=True,
                              timeout=300).stdout.splitlines()
        found = [line for line in said if line[:2] in ("E:", "W:", "I:", "P:")
                 and not any(tag in line for tag in LINTIAN_UNFIXABLE)]
        check(not found, f"lintian: {found}")
    return os.path.join(unpacked, "usr", "games", "glomper")


def check_hardening(program, unstripped):
    """What hardening-check looks for, and the control-flow protection it cannot see: Debian
    12's C start files carry no control-flow marking, so the linker marks no program of it
    protected (the system's own programs included); the program's own code is compiled with
    it, so that main starts with the landing instruction an indirect branch needs."""
    said = subprocess.run(["hardening-check", "--nocfprotection", program], capture_output=True,
                          text=True, timeout=60)
    check(said.returncode == 0, f"hardening-check: {said.stdout}")
    main = harness.run(["objdump", "-d", "--no-show-raw-insn", "--disassemble=main", unstripped],
                       text=True).stdout
    first = [line for line in main.splitlines() if line.startswith("  ")][:1]
    check(first and first[0].split()[-1] == "endbr64",
          f"main does not start with endbr64, built without -fcf-protection: {first}")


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
        glomper.expect_picture(frames[0], "installed", hint=True)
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
    program = check_package(deb, work)
    sections = harness.run(["readelf", "-S", "-W", program], text=True).stdout
    check(".comment" not in sections, "the packaged program keeps its .comment section")
    dynamic = harness.run(["readelf", "-d", "-l", "-W", program], text=True).stdout
    check("BIND_NOW" in dynamic and "GNU_RELRO" in dynamic and "PIE" in dynamic,
          f"the packaged program is not bound at start in a read-only table: {dynamic}")
    with open(os.path.join(paths.build, "CMakeCache.txt")) as cache:
        sanitized = "GLOMPER_SANITIZE:BOOL=ON" in cache.read()
    # The sanitizers' build checks its buffers in their own way, and hardens nothing.
    if not sanitized:
        symbols = harness.run(["nm", "-D", program], text=True).stdout
        check("_chk@" in symbols, "the packaged program calls no checked buffer functions")
        check_hardening(program, paths.glomper)


@case
def debian_package(paths):
    """dpkg-buildpackage builds the package from debian/ in a copy of the source tree, its unit
    tests passing; it holds what the cpack package holds, lintian accepts it, and its program
    is hardened."""
    work = fresh(paths, "debian_package")
    source = os.path.join(work, "glomper")
    shutil.copytree(SOURCE, source, symlinks=True,
                    ignore=shutil.ignore_patterns(".git", "build", "node_modules"))
    environment = {**os.environ, "DEB_BUILD_OPTIONS": f"parallel={min(8, os.cpu_count() or 1)}"}
    built = subprocess.run(["dpkg-buildpackage", "-us", "-uc", "-b"], cwd=source, env=environment,
                           capture_output=True, text=True, timeout=1500)
    check(built.returncode == 0, f"dpkg-buildpackage failed: {built.stdout[-3000:]}"
          f"{built.stderr[-3000:]}")
    debs = [name for name in os.listdir(work) if name.startswith("glomper_") and name.endswith(".deb")]
    check(len(debs) == 1, f"dpkg-buildpackage made {os.listdir(work)}")
    deb = os.path.join(work, debs[0])
    program = check_package(deb, work)
    unstripped = os.path.join(source, "build", "debian", "bin", "glomper")
    check_hardening(program, unstripped)
