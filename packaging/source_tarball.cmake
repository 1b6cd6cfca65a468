# Writes the source release of one commit: git archive's tar of the commit
# with every path under PREFIX/ and every time the commit's, compressed by
# gzip without a name or a time. One commit gives the same bytes wherever and
# whenever it is made; the git settings that would change them (the archive's
# permissions, line ends) are fixed here.
#
# Usage: cmake -DSOURCE_DIR=CHECKOUT -DCOMMIT=REV -DPREFIX=summa-VERSION
#              -DOUTPUT=DIR/summa-VERSION.tar.gz -P source_tarball.cmake
foreach(argument SOURCE_DIR COMMIT PREFIX OUTPUT)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "source_tarball.cmake: -D${argument}=... is missing")
  endif()
endforeach()
if(NOT OUTPUT MATCHES "\\.tar\\.gz$")
  message(FATAL_ERROR "source_tarball.cmake: OUTPUT must end in .tar.gz: ${OUTPUT}")
endif()

if(COMMIT STREQUAL "HEAD")
  execute_process(COMMAND git -C ${SOURCE_DIR} status --porcelain --untracked-files=no
                  OUTPUT_VARIABLE changes COMMAND_ERROR_IS_FATAL ANY)
  if(NOT changes STREQUAL "")
    message(WARNING "Uncommitted changes are not in the source release ${OUTPUT}")
  endif()
endif()

get_filename_component(OUTPUT ${OUTPUT} ABSOLUTE)
string(REGEX REPLACE "\\.gz$" "" tar ${OUTPUT})
get_filename_component(directory ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${directory})
execute_process(COMMAND git -c tar.umask=0022 -c core.autocrlf=false -C ${SOURCE_DIR}
                        archive --format=tar --prefix=${PREFIX}/ -o ${tar} ${COMMIT}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -9nf ${tar} COMMAND_ERROR_IS_FATAL ANY)
