// A scratch directory for the benchmark's files, on a tmpfs where the
// machine has one, so that a press is timed against memory and not a disk.
#pragma once

#include <string>

namespace summa::bench {

// Creates a fresh directory and makes it the working directory for its
// lifetime; the destructor goes back and removes it with everything in it.
class TmpfsDirectory {
 public:
  TmpfsDirectory();  // throws std::runtime_error when no directory can be made
  ~TmpfsDirectory();
  TmpfsDirectory(const TmpfsDirectory&) = delete;
  TmpfsDirectory& operator=(const TmpfsDirectory&) = delete;

  const std::string& Path() const { return path_; }
  // False when no tmpfs was found and the directory sits in the usual
  // temporary directory instead.
  bool OnTmpfs() const { return on_tmpfs_; }

 private:
  std::string path_;
  std::string previous_;
  bool on_tmpfs_ = false;
};

}  // namespace summa::bench
