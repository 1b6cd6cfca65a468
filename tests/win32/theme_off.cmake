# Runs the window tests with the user's theme switched off, then switches it
# back on, also when they fail. The setting is read by each new process, so
# no other window test may run meanwhile (the caller holds the lock).
set(key "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager")

function(set_theme value)
  execute_process(COMMAND ${WINE} reg add ${key} /v ThemeActive /d ${value} /f
                  OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot set ThemeActive to ${value}")
  endif()
endfunction()

set_theme(0)
# The layout at another density does not depend on the theme: those tests
# are left out.
execute_process(COMMAND ${WINE} ${TESTS} --gtest_filter=Window*:Colors*:-WindowDensity.*
                RESULT_VARIABLE result)
set_theme(1)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "window tests with the theme off: ${result}")
endif()
