# The Debian package's revision for the release it is built on, from that
# release's os-release file. A package built on Debian 12 needs Debian 12's
# libraries, so each release gets its own build, told apart as Debian's own
# rebuilds for a release are:
#
#   Debian 12                      1~deb12u1   ("u1" counts rebuilds of one
#   Debian 13                      1~deb13u1    version for one release)
#   Debian testing or unstable     1~testing1  (no VERSION_ID: the two share
#                                               one os-release file)
#   anything else, or no file      1
#
# The "~" sorts each below a plain "1.0.0-1", so a package Debian itself
# might make of the same version takes over from them, and the next
# upstream version's packages above all of them. deb12 sorts below deb13 and
# both below testing, so a system upgraded from 12 to 13 or on to testing
# takes that release's build.
#
# summa_deb_release(OS_RELEASE REVISION_VAR DISTRIBUTION_VAR) sets the
# revision and the release's code name (for the changelog; "unstable" where
# the file names none).
function(summa_deb_release os_release revision_var distribution_var)
  set(id "")
  set(number "")
  set(codename unstable)
  if(EXISTS ${os_release})
    file(STRINGS ${os_release} lines REGEX "^(ID|VERSION_ID|VERSION_CODENAME)=")
    foreach(line IN LISTS lines)
      if(line MATCHES "^([A-Z_]+)=\"?([^\"]+)\"?$")
        if(CMAKE_MATCH_1 STREQUAL "ID")
          set(id ${CMAKE_MATCH_2})
        elseif(CMAKE_MATCH_1 STREQUAL "VERSION_ID")
          set(number ${CMAKE_MATCH_2})
        else()
          set(codename ${CMAKE_MATCH_2})
        endif()
      endif()
    endforeach()
  endif()
  set(revision 1)
  if(id STREQUAL "debian" AND number MATCHES "^[0-9]+$")
    set(revision "1~deb${number}u1")
  elseif(id STREQUAL "debian" AND number STREQUAL "")
    set(revision "1~testing1")
  endif()
  set(${revision_var} ${revision} PARENT_SCOPE)
  set(${distribution_var} ${codename} PARENT_SCOPE)
endfunction()
