# Runs the window tests on a screen of PIXELS_PER_INCH (the user's LogPixels
# setting), then puts the setting back as it was, also when they fail. Wine 8
# reads the setting in each new process; Wine 10 gives the screens the
# density its desktop found when it started, so Wine's session (PREFIX_SCRIPT
# restart) starts afresh after each change, as a user signs out and in after
# changing the scale. No other window test may run meanwhile (the caller
# holds the lock).
set(key "HKCU\\Control Panel\\Desktop")

include(${CMAKE_CURRENT_LIST_DIR}/wine_settings.cmake)

function(set_pixels_per_inch value)
  wine_reg(add ${key} /v LogPixels /t REG_DWORD /d ${value} /f)
  if(reg_failed)
    message(FATAL_ERROR "cannot set LogPixels to ${value}")
  endif()
endfunction()

wine_reg(query ${key} /v LogPixels)
set(previous "")
set(running 96)  # the density without the setting
if(NOT reg_failed AND reg_output MATCHES "REG_DWORD[ \t]+0x([0-9a-fA-F]+)")
  math(EXPR previous "0x${CMAKE_MATCH_1}")
  set(running ${previous})
endif()

set_pixels_per_inch(${PIXELS_PER_INCH})
if(NOT running EQUAL PIXELS_PER_INCH)
  restart_session()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env SUMMA_EXPECT_PIXELS_PER_INCH=${PIXELS_PER_INCH}
                        ${WINE} ${TESTS} --gtest_filter=Window*
                RESULT_VARIABLE result)
if(previous STREQUAL "")
  wine_reg(delete ${key} /v LogPixels /f)
else()
  set_pixels_per_inch(${previous})
endif()
if(NOT running EQUAL PIXELS_PER_INCH)
  restart_session()
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "window tests at ${PIXELS_PER_INCH} pixels per inch: ${result}")
endif()
