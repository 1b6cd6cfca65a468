# SUMMA_SOURCE_DATE_EPOCH: the one time every package and archive carries,
# so that two builds of one commit agree whenever and wherever they run.
# Given with -D (as the nested Windows build gets it), else SOURCE_DATE_EPOCH
# from the environment, else the commit's time: from git in a checkout, from
# packaging/commit_time in a source release, where git archive has written
# it (the file is marked export-subst in .gitattributes).
if(DEFINED SUMMA_SOURCE_DATE_EPOCH)
  return()
endif()

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(SUMMA_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
  return()
endif()

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/commit_time commit_time LIMIT_COUNT 1)
if(commit_time MATCHES "^[0-9]+$")
  set(SUMMA_SOURCE_DATE_EPOCH ${commit_time})
  return()
endif()

# Only this tree's own checkout: a copy inside another one is not its commit.
set(git_status 1)
if(EXISTS ${PROJECT_SOURCE_DIR}/.git)
  execute_process(COMMAND git log -1 --format=%ct
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE SUMMA_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET RESULT_VARIABLE git_status)
endif()
if(git_status EQUAL 0 AND SUMMA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  if(NOT SUMMA_PACKAGES)
    return()
  endif()
  # A package build configures again after a new commit, so its time follows
  # HEAD.
  execute_process(COMMAND git rev-parse --path-format=absolute --git-path logs/HEAD
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(EXISTS "${head_log}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${head_log})
  endif()
else()
  set(SUMMA_SOURCE_DATE_EPOCH 0)
  message(WARNING "Neither SOURCE_DATE_EPOCH, a source release's commit time nor git: "
                  "package times are 1970-01-01")
endif()
