# The Debian package, made by CPack's DEB generator from the install rules:
# dist/summa_VERSION_ARCH.deb. The package's own files (copyright, changelog)
# are the install component "debian"; the plain LICENSE stays out, since
# the copyright file carries it.
set(CPACK_PACKAGE_NAME summa)
set(CPACK_PACKAGE_VENDOR "${SUMMA_VENDOR}")
set(CPACK_PACKAGE_CONTACT "${SUMMA_VENDOR} <${SUMMA_CONTACT}>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL "${SUMMA_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${SUMMA_DIST_DIR})
set(CPACK_GENERATOR DEB)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/"
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "add two numbers read from a file, in a window")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "summa is a small program with one window and one button. A press reads two
integers from zifra.txt in the working directory (the home folder when
started from the menu), shows them and their sum, and writes the numbers and
the sum to otvet.txt. A failed file step shows its reason in a message box.
.
The package also holds summa-press, which does one press on the console.")
# Libraries found by dpkg-shlibdeps, the fonts the window's faces map to,
# and Qt's Wayland platform plugin, which Qt loads at run time: without it
# Qt falls back to XWayland, where a scaled output blurs the window.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2, qt6-wayland")

include(CPack)
