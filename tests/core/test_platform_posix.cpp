// What the tests ask of the platform, on POSIX systems: open descriptors,
// a second program's open, read-only files.
#include <filesystem>
#include <system_error>

#include "os_file.h"
#include "posix_child.h"
#include "press_fixture.h"

namespace summa::test {

int OpenHandleCount() {
  // The iterator's own descriptor is counted too, the same on every call.
  int count = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    static_cast<void>(entry);
    ++count;
  }
  return count;
}

std::int32_t CreateForWritingElsewhere(const fs::path& path) {
  const std::optional<std::string> code = RunInChild([&] {
    os::Handle handle = 0;
    const std::int32_t result = os::CreateWrite(path.string().c_str(), &handle);
    if (result == 0) os::Close(handle);
    return std::to_string(result);
  });
  return code ? std::stoi(*code) : -1;
}

bool ReadOnlyFilesAreEnforced(const fs::path&) { return true; }

}  // namespace summa::test
