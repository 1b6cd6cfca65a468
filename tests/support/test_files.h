// Real files for tests: fresh temporary directories, a working directory
// for a while, and whole-file reads and writes. Portable (std::filesystem
// only), so the same fixtures serve every platform.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace summa::test {

namespace fs = std::filesystem;

// A new, empty directory under the system's temporary directory; it goes,
// with everything in it, when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(std::string_view name) const { return path_ / name; }

 private:
  fs::path path_;
};

// Makes a directory the working directory while the object lives.
class ScopedWorkingDirectory {
 public:
  explicit ScopedWorkingDirectory(const fs::path& dir);
  ~ScopedWorkingDirectory();
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

 private:
  fs::path previous_;
};

// Replaces the file's content with exactly these bytes.
void WriteFileBytes(const fs::path& path, std::string_view bytes);

// The bytes of a regular file; nothing when there is no regular file there
// (absent, a directory, a device) or this process may not read it.
std::optional<std::string> ReadFileBytes(const fs::path& path);

}  // namespace summa::test
