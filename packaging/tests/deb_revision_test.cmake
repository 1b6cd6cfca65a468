# The Debian package's revision: the rule (deb_revision.cmake) on the
# os-release files of the releases, the ordering it promises as dpkg itself
# compares versions, and that a configure works it out afresh unless a
# revision is given.
#
# Usage: cmake -DSOURCE=DIR -DVERSION=1.0.0 -DWORK=DIR -P deb_revision_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${SOURCE}/packaging/linux/deb_revision.cmake)
set(fixtures ${SOURCE}/packaging/tests/os-release)
set(failures 0)
macro(fail)
  message("FAIL: " ${ARGN})
  math(EXPR failures "${failures} + 1")
endmacro()

# os-release -> revision and code name.
set(rows
  "debian-12|1~deb12u1|bookworm"
  "debian-13|1~deb13u1|trixie"
  "debian-testing|1~testing1|forky"
  "ubuntu-24.04|1|noble"
  "none|1|unstable"
)
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 file)
  list(GET row 1 expected_revision)
  list(GET row 2 expected_codename)
  summa_deb_release(${fixtures}/${file} revision codename)
  if(NOT revision STREQUAL expected_revision OR NOT codename STREQUAL expected_codename)
    fail("${file}: revision ${revision} and code name ${codename}, not "
         "${expected_revision} and ${expected_codename}")
  endif()
endforeach()

# The promises, as dpkg orders versions.
function(version_of file upstream out)
  summa_deb_release(${fixtures}/${file} revision codename)
  set(${out} ${upstream}-${revision} PARENT_SCOPE)
endfunction()
macro(expect_below lower higher why)
  execute_process(COMMAND dpkg --compare-versions ${lower} lt ${higher} RESULT_VARIABLE below)
  if(NOT below EQUAL 0)
    fail("${lower} does not sort below ${higher}: ${why}")
  endif()
endmacro()
string(REGEX REPLACE "[0-9]+$" "" next "${VERSION}")
string(REGEX MATCH "[0-9]+$" patch "${VERSION}")
math(EXPR patch "${patch} + 1")
set(next ${next}${patch})
set(releases debian-12 debian-13 debian-testing)
set(everywhere ${releases} ubuntu-24.04 none)
foreach(file IN LISTS releases)
  version_of(${file} ${VERSION} built)
  expect_below(${built} ${VERSION}-1 "Debian's own package of ${VERSION} would not replace the ${file} build")
endforeach()
foreach(file IN LISTS everywhere)
  version_of(${file} ${VERSION} built)
  foreach(other IN LISTS everywhere)
    version_of(${other} ${next} later)
    expect_below(${built} ${later} "the ${other} build of ${next} would not replace the ${file} build")
  endforeach()
endforeach()
version_of(debian-12 ${VERSION} on12)
version_of(debian-13 ${VERSION} on13)
version_of(debian-testing ${VERSION} on_testing)
expect_below(${on12} ${on13} "upgrading Debian 12 to 13 would keep the Debian 12 build")
expect_below(${on13} ${on_testing} "moving Debian 13 to testing would keep the Debian 13 build")

# A configure works the revision out afresh each time: a revision given
# stands only until it is given empty again, and one an earlier build kept
# in its cache goes.
summa_deb_release(/etc/os-release here codename)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/project/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(revision VERSION ${VERSION} LANGUAGES NONE)
set(SUMMA_DIST_DIR \${PROJECT_BINARY_DIR})
include(${SOURCE}/packaging/linux/deb_version.cmake)
message(\"version \${SUMMA_DEB_VERSION}\")
")
file(WRITE ${WORK}/kept.cmake
  "set(SUMMA_DEB_REVISION 1+deb12u1 CACHE STRING \"The Debian package's revision (1.0.0-REVISION)\")")
set(configures
  "a first configure||${here}"
  "a revision given|-DSUMMA_DEB_REVISION=1~deb12u2|1~deb12u2"
  "the next configure||1~deb12u2"
  "the revision given empty|-DSUMMA_DEB_REVISION=|${here}"
  "a revision an earlier build kept|-C${WORK}/kept.cmake|${here}"
)
foreach(row IN LISTS configures)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 argument)
  list(GET row 2 expected)
  if(argument MATCHES "^-C")
    file(REMOVE_RECURSE ${WORK}/build)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} ${argument} -S ${WORK}/project -B ${WORK}/build
                  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT output MATCHES "version ${VERSION}-([^\n]*)\n")
    fail("${name}: the configure failed:\n${output}")
  elseif(NOT CMAKE_MATCH_1 STREQUAL expected)
    fail("${name}: revision ${CMAKE_MATCH_1}, expected ${expected}")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} failed")
endif()
message("The revision's rule, ordering and configure as expected (here: ${here})")
