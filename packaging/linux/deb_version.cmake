# The Debian package's version and file name for the release it is built on
# (the revision's rule: deb_revision.cmake). The revision is worked out at
# every configure, so that a build directory follows a change of the rule or
# of the system; only a revision given with -DSUMMA_DEB_REVISION=... stands
# instead, until it is given empty again.
#
# SUMMA_DEB_PACKAGE_REVISION  1~deb12u1
# SUMMA_DEB_VERSION           1.0.0-1~deb12u1
# SUMMA_DEB_DISTRIBUTION      the release's code name (bookworm), for the changelog
# SUMMA_DEB_FILE              summa_1.0.0-1~deb12u1_amd64.deb, in SUMMA_DIST_DIR
include(${CMAKE_CURRENT_LIST_DIR}/deb_revision.cmake)

# Earlier builds kept the worked-out revision in the cache, where it outlived
# a change of the rule; a value with that entry's description was not given.
get_property(description CACHE SUMMA_DEB_REVISION PROPERTY HELPSTRING)
if(description STREQUAL "The Debian package's revision (1.0.0-REVISION)")
  unset(SUMMA_DEB_REVISION CACHE)
endif()
set(SUMMA_DEB_REVISION "" CACHE STRING
    "The Debian package's revision (1.0.0-REVISION); empty: the one for this release")

summa_deb_release(/etc/os-release SUMMA_DEB_PACKAGE_REVISION SUMMA_DEB_DISTRIBUTION)
if(NOT SUMMA_DEB_REVISION STREQUAL "")
  set(SUMMA_DEB_PACKAGE_REVISION ${SUMMA_DEB_REVISION})
endif()

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_arch
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(SUMMA_DEB_VERSION ${PROJECT_VERSION}-${SUMMA_DEB_PACKAGE_REVISION})
set(SUMMA_DEB_FILE ${SUMMA_DIST_DIR}/summa_${SUMMA_DEB_VERSION}_${deb_arch}.deb)
