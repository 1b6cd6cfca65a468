# SUMMA_RELEASE_DATE (2026-12-22) and SUMMA_RELEASE_DATE_RFC2822 (Tue, 22 Dec
# 2026 00:00:00 +0000, as the Debian changelog wants it): the date that
# CHANGELOG.md gives this version in its heading "## [VERSION] - DATE". The
# date is written there alone; the metainfo, the manual pages and the Debian
# changelog take it from here (lintian checks the weekday there).
set(changelog ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
string(REPLACE "." "\\." version_pattern ${PROJECT_VERSION})
file(STRINGS ${changelog} heading REGEX "^## \\[${version_pattern}\\] - " LIMIT_COUNT 1)
if(NOT heading MATCHES "^## \\[[^]]*\\] - (([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9]))$")
  message(FATAL_ERROR "CHANGELOG.md has no heading \"## [${PROJECT_VERSION}] - YYYY-MM-DD\" "
                      "for the version in project(): add it when the version changes")
endif()
set(SUMMA_RELEASE_DATE ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_2})
math(EXPR month "1${CMAKE_MATCH_3} - 100")
set(day ${CMAKE_MATCH_4})

# The weekday by Sakamoto's method (0 is Sunday): January and February count
# as months of the year before.
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(weekday_names Sun Mon Tue Wed Thu Fri Sat)
math(EXPR index "${month} - 1")
list(GET month_offsets ${index} offset)
list(GET month_names ${index} month_name)
set(y ${year})
if(month LESS 3)
  math(EXPR y "${year} - 1")
endif()
math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + 1${day} - 100) % 7")
list(GET weekday_names ${weekday} weekday_name)
set(SUMMA_RELEASE_DATE_RFC2822 "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000")
