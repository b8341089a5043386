# The Debian package: `cpack -G DEB` in the build folder makes talvo_<version>_<arch>.deb.
# Debian's own triggers refresh the menu, the MIME database and the icon cache on install.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talvo)
set(CPACK_PACKAGE_VENDOR "Talvo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Puzzle workbench with a Hungarian user interface")
set(CPACK_PACKAGE_DESCRIPTION
    "Magic squares, four colours and picture logic: solve puzzles by hand or with the "
    "automatic solver, enter new ones and export them to a spreadsheet.")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Talvo developers <talvo@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the programs link come from dpkg-shlibdeps; what they load at run
# time (the platform plugins, Qt's Hungarian texts, the fonts, the mail link's opener) and
# the libraries named outright are listed here, as Debian 12 calls them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6, libqt6gui6, libqt6core6, qt6-qpa-plugins, "
    "libxlsxwriter4, libgecode49, qt6-translations-l10n, fonts-liberation2, "
    "fonts-dejavu-core, xdg-utils")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
include(CPack)
