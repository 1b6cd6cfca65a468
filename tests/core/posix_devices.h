// Character devices in a test's own directory.
#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>

namespace summa::test {

// Puts a character device that behaves like `device` (/dev/null, /dev/full)
// at path: a node of its own where the process may make one, so that its
// locks meet no other program's, else a symbolic link to the device.
inline void MakeDeviceLike(const std::filesystem::path& path, const char* device) {
  struct stat st;
  if (::stat(device, &st) == 0 && ::mknod(path.c_str(), S_IFCHR | 0666, st.st_rdev) == 0) return;
  std::filesystem::create_symlink(device, path);
}

}  // namespace summa::test
