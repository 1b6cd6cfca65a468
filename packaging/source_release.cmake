# The source release, summa-VERSION.tar.gz in SUMMA_DIST_DIR: the commit
# checked out (HEAD) as git archive gives it, made on every build. Only from
# a git checkout; a source release's own build makes the other packages only
# and never calls git.
if(NOT EXISTS ${PROJECT_SOURCE_DIR}/.git)
  message(STATUS "Not a git checkout: no source release")
  return()
endif()

set(SUMMA_SOURCE_TARBALL ${SUMMA_DIST_DIR}/summa-${PROJECT_VERSION}.tar.gz)
add_custom_target(source-release ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DCOMMIT=HEAD
          -DPREFIX=summa-${PROJECT_VERSION} -DOUTPUT=${SUMMA_SOURCE_TARBALL}
          -P ${CMAKE_CURRENT_LIST_DIR}/source_tarball.cmake
  BYPRODUCTS ${SUMMA_SOURCE_TARBALL}
  COMMENT "Source release summa-${PROJECT_VERSION}.tar.gz"
  VERBATIM)
list(APPEND SUMMA_RELEASE_FILES ${SUMMA_SOURCE_TARBALL})
