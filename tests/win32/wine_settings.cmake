# Included by the scripts that run the window tests with a user setting of
# Wine's prefix changed (pixels_per_inch.cmake, system_colors.cmake): the
# registry as `wine reg` gives it, and Wine's session started afresh.

# wine_reg(ARGUMENT...): runs `wine reg` with the arguments; its output in
# reg_output, its failure (non-zero) in reg_failed.
function(wine_reg)
  execute_process(COMMAND ${WINE} reg ${ARGN} OUTPUT_VARIABLE output ERROR_QUIET
                  RESULT_VARIABLE failed)
  set(reg_output "${output}" PARENT_SCOPE)
  set(reg_failed "${failed}" PARENT_SCOPE)
endfunction()

# restart_session(): ends every Wine program of the prefix and starts its
# session afresh (PREFIX_SCRIPT restart), as a user signs out and in.
function(restart_session)
  execute_process(COMMAND sh ${PREFIX_SCRIPT} restart RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot restart Wine's session: ${failed}")
  endif()
endfunction()
