// Finding a tmpfs and making the scratch directory on it.
#include "tmpfs_directory.h"

#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace summa::bench {

namespace {

bool IsTmpfs(const char* path) {
  struct statfs fs;
  return ::statfs(path, &fs) == 0 && fs.f_type == TMPFS_MAGIC;
}

// The first tmpfs among the usual places, or "" when there is none.
std::string FindTmpfs() {
  for (const char* candidate : {"/dev/shm", "/run/shm", "/tmp"}) {
    if (IsTmpfs(candidate) && ::access(candidate, W_OK) == 0) return candidate;
  }
  return "";
}

}  // namespace

TmpfsDirectory::TmpfsDirectory() : previous_(std::filesystem::current_path().string()) {
  std::string parent = FindTmpfs();
  on_tmpfs_ = !parent.empty();
  if (!on_tmpfs_) parent = std::filesystem::temp_directory_path().string();
  std::string pattern = parent + "/summa-bench-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a directory in " + parent);
  }
  path_ = pattern;
  std::filesystem::current_path(path_);
}

TmpfsDirectory::~TmpfsDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace summa::bench
