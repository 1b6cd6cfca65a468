# Copies the staged Windows files into the tree the zip and the installer
# are made from, with what both archives store of a file fixed: the
# permissions (programs 755, texts 644) and the time (SOURCE_DATE_EPOCH). The
# archives then depend neither on the umask nor on when the build ran. The
# staged files keep their own times, by which the build knows what changed.
#
# Usage: cmake -DSTAGE=DIR -DTREE=DIR -DEPOCH=SECONDS -DSTAMP=FILE
#              -P release_tree.cmake
file(REMOVE_RECURSE ${TREE})
file(GLOB staged LIST_DIRECTORIES false ${STAGE}/*)
set(copies)
foreach(file IN LISTS staged)
  set(permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  if(file MATCHES "\\.exe$")
    list(APPEND permissions OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
  endif()
  file(COPY ${file} DESTINATION ${TREE} FILE_PERMISSIONS ${permissions})
  get_filename_component(name ${file} NAME)
  list(APPEND copies ${TREE}/${name})
endforeach()
execute_process(COMMAND touch -d @${EPOCH} ${copies} COMMAND_ERROR_IS_FATAL ANY)
file(TOUCH ${STAMP})
