# The Windows zip and installer, made from the Linux build: a nested i686
# cross build (the win32 toolchain, no tests) whose target "win32-packages"
# (in its "all" there) writes both into this build's dist/, beside the
# Debian package, with this build's time stamp.
include(ExternalProject)
ExternalProject_Add(summa-win32
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${PROJECT_BINARY_DIR}/win32
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/i686-w64-mingw32.cmake
             -DCMAKE_BUILD_TYPE=MinSizeRel
             -DBUILD_TESTING=OFF
             -DSUMMA_BENCH=OFF
             -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
             -DSUMMA_DIST_DIR=${SUMMA_DIST_DIR}
             -DSUMMA_PACKAGES=ON
             -DSUMMA_SOURCE_DATE_EPOCH=${SUMMA_SOURCE_DATE_EPOCH}
  INSTALL_COMMAND ""
  # The nested build decides itself what is out of date.
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)
