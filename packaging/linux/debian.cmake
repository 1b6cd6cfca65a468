# The Debian package, made by CPack's DEB generator from the install rules:
# SUMMA_DEB_FILE (deb_version.cmake). The package's own files (copyright,
# changelogs) are the install component "debian"; the plain LICENSE stays
# out, since the copyright file carries it.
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

set(CPACK_DEBIAN_PACKAGE_RELEASE ${SUMMA_DEB_PACKAGE_REVISION})
get_filename_component(CPACK_DEBIAN_FILE_NAME ${SUMMA_DEB_FILE} NAME)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "add two numbers read from a file, in a window")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "summa is a small program with one window and one button. A press reads two
integers from zifra.txt in the working directory (the home folder when
started from the menu), shows them and their sum, and writes the numbers and
the sum to otvet.txt. A failed file step shows its reason in a message box.
.
The package also holds summa-press, which does one press on the console.")
# Libraries found by dpkg-shlibdeps, the fonts the window's faces map to
# (fonts-dejavu-extra holds DejaVu Sans in bold italic, the number labels'
# face; without it Qt slants the bold one), and Qt's Wayland platform plugin, which Qt loads at run time: without it
# Qt falls back to XWayland, where a scaled output blurs the window.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra, fonts-liberation2, qt6-wayland")

# Two builds of one commit give the same package: every time in it is
# SOURCE_DATE_EPOCH and every folder rwxr-xr-x (deb_staging.cmake); the DEB
# generator writes the files in name order, owned by root, with the
# permissions the install rules give. Only the modes of the package's own
# three members follow the umask cpack runs with (scripts/package.sh: 022).
set(CPACK_SUMMA_SOURCE_DATE_EPOCH ${SUMMA_SOURCE_DATE_EPOCH})
set(CPACK_SUMMA_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_staging.cmake)
# SHA256SUMS over the package and the other release files the build made.
set(CPACK_SUMMA_RELEASE_FILES ${SUMMA_RELEASE_FILES})
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/checksums.cmake)

include(CPack)
