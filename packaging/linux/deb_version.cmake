# The Debian package's version and file name for the release it is built on.
# A package built on Debian 12 needs Debian 12's libraries, so each release
# gets its own build, told apart as Debian's own rebuilds for a release are:
# the revision "1~deb12u1" on Debian 12, "1~deb13u1" on Debian 13 ("u1" counts
# rebuilds of one version for one release). The "~" sorts them below a plain
# "1.0.0-1", and deb12 below deb13, so a system upgraded from 12 to 13 takes
# the 13 build, and a package Debian itself might make takes over from both.
#
# SUMMA_DEB_VERSION      1.0.0-1~deb12u1
# SUMMA_DEB_DISTRIBUTION the release's code name (bookworm), for the changelog
# SUMMA_DEB_FILE         summa_1.0.0-1~deb12u1_amd64.deb, in SUMMA_DIST_DIR
set(release_id "")
set(release_number "")
set(SUMMA_DEB_DISTRIBUTION unstable)
if(EXISTS /etc/os-release)
  file(STRINGS /etc/os-release os_release REGEX "^(ID|VERSION_ID|VERSION_CODENAME)=")
  foreach(line IN LISTS os_release)
    if(line MATCHES "^([A-Z_]+)=\"?([^\"]+)\"?$")
      if(CMAKE_MATCH_1 STREQUAL "ID")
        set(release_id ${CMAKE_MATCH_2})
      elseif(CMAKE_MATCH_1 STREQUAL "VERSION_ID")
        set(release_number ${CMAKE_MATCH_2})
      else()
        set(SUMMA_DEB_DISTRIBUTION ${CMAKE_MATCH_2})
      endif()
    endif()
  endforeach()
endif()
# Elsewhere (testing, unstable, a derivative) a plain first revision.
set(revision 1)
if(release_id STREQUAL "debian" AND release_number MATCHES "^[0-9]+$")
  set(revision "1~deb${release_number}u1")
endif()
set(SUMMA_DEB_REVISION ${revision} CACHE STRING "The Debian package's revision (1.0.0-REVISION)")

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_arch
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(SUMMA_DEB_VERSION ${PROJECT_VERSION}-${SUMMA_DEB_REVISION})
set(SUMMA_DEB_FILE ${SUMMA_DIST_DIR}/summa_${SUMMA_DEB_VERSION}_${deb_arch}.deb)
