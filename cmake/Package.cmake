# The Debian package (scripts/package): the installed game, its dependencies
# derived by dpkg-shlibdeps from the libraries the binary links, and the font
# the renderer loads at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME popcascade)
set(CPACK_PACKAGE_VENDOR "Pop Cascade developers")
set(CPACK_PACKAGE_CONTACT "Pop Cascade developers <developers@popcascade.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
  "Coloured balls bounce over a board; a numbered pop dropped among them turns every ball it touches into a pop worth more, and the chain pays coins for pops, merges, upgrades and the next level.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
# Packaging builds only what it installs, not the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
