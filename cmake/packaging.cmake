# cpack -G DEB: the desktop program, its media, launcher entry, metadata and icons, as a Debian
# package whose library dependencies come from dpkg-shlibdeps, with the sound font its music
# plays with recommended: without one it plays on silently, and says so.
set(CPACK_PACKAGE_NAME glomper)
set(CPACK_PACKAGE_VENDOR "The Glomper developers")
set(CPACK_PACKAGE_CONTACT "The Glomper developers <glomper@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "maze chase game: eat the pills, keep away from the ghosts")
# One string: two would make a list, joined by ';'.
set(CPACK_PACKAGE_DESCRIPTION "Steer through four mazes with the arrow keys or a game controller, eat
every pill while three ghosts hunt you, and enter a good score into the
high-score table.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fluid-soundfont-gm | sf2-soundfont-gm")
# The package's own revision, which its changelog.Debian names.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/glomper")
include(CPack)
