# Read by cpack before it writes the Debian package: the DEB generator takes
# every member's and file's time from SOURCE_DATE_EPOCH, here the time the
# build chose, whatever the environment cpack runs in says.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_SUMMA_SOURCE_DATE_EPOCH}")
