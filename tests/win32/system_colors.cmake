# Runs the window tests with a dark contrast theme's system colours (those of
# Windows' "Night sky": white text on black, yellow button text) as the
# user's HKCU\Control Panel\Colors, then puts the colours back as they were,
# also when the tests fail. Wine 8 reads the colours in each new program;
# Wine 10 gives a program with visual styles the colours its session started
# with (a plain program reads them afresh), so the session (PREFIX_SCRIPT
# restart) starts afresh after each change, as a user signs out and in.
# Wine reports no high contrast for them, so the form keeps its design here;
# the tests of high contrast itself go through the backend's seam
# (colors_test.cpp). Restarting the session ends every Wine program of the
# prefix: nothing else may run meanwhile (the caller runs it alone).
set(key "HKCU\\Control Panel\\Colors")
set(names Window WindowText ButtonFace ButtonText)
set(night_sky "0 0 0" "255 255 255" "0 0 0" "255 238 50")

include(${CMAKE_CURRENT_LIST_DIR}/wine_settings.cmake)

# set_colors(VALUES): each of the names its value; an empty one is removed.
function(set_colors)
  foreach(name value IN ZIP_LISTS names ARGV)
    if(value STREQUAL "")
      wine_reg(delete ${key} /v ${name} /f)
    else()
      wine_reg(add ${key} /v ${name} /t REG_SZ /d ${value} /f)
    endif()
    if(reg_failed)
      message(FATAL_ERROR "cannot set the system colour ${name} to '${value}'")
    endif()
  endforeach()
endfunction()

set(previous)
foreach(name IN LISTS names)
  wine_reg(query ${key} /v ${name})
  set(value "")
  if(NOT reg_failed AND reg_output MATCHES "REG_SZ[ \t]+([0-9]+ [0-9]+ [0-9]+)")
    set(value "${CMAKE_MATCH_1}")
  endif()
  list(APPEND previous "${value}")
endforeach()

set_colors("${night_sky}")
restart_session()
list(GET night_sky 0 window)
execute_process(COMMAND ${CMAKE_COMMAND} -E env "SUMMA_EXPECT_WINDOW_COLOR=${window}"
                        ${WINE} ${TESTS} --gtest_filter=Window*:Colors*:-WindowDensity.*
                RESULT_VARIABLE result)
set_colors("${previous}")
restart_session()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "window tests with a contrast theme's colours: ${result}")
endif()
