# Run by cpack between installing the files into its staging folder and
# writing the Debian package from them. The DEB generator takes every
# member's and file's time from SOURCE_DATE_EPOCH: here the time the build
# chose, whatever the environment cpack runs in says. The folders the
# install made have the permissions the umask left them; they become
# rwxr-xr-x, as Debian wants them, whatever the umask.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_SUMMA_SOURCE_DATE_EPOCH}")
file(CHMOD_RECURSE ${CPACK_TEMPORARY_DIRECTORY} DIRECTORY_PERMISSIONS
     OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The programs lose the .comment and .note sections, which the strip cpack
# runs keeps: they only name the compilers that built each object, and
# Debian's own packages drop them too.
file(GLOB programs ${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*)
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_SUMMA_OBJCOPY} --remove-section=.comment --remove-section=.note ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
