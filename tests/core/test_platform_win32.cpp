// What the tests ask of the platform, on Windows: open handles, a second
// program's open, read-only files. Share modes bind
// every open of a file, also two opens inside one process, so a second open
// from here meets any handle a press left behind just as another program's
// would.
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <system_error>

#include "os_file.h"
#include "press_fixture.h"

namespace summa::test {

int OpenHandleCount() {
  DWORD count = 0;
  if (GetProcessHandleCount(GetCurrentProcess(), &count) != FALSE && count != 0) {
    return static_cast<int>(count);
  }
  // Every process holds some handles, so 0 means the call is not really
  // there (Wine has it as a stub): probe the small handle values instead.
  int probed = 0;
  for (std::uintptr_t value = 4; value < 0x4000; value += 4) {
    DWORD flags = 0;
    const auto handle = reinterpret_cast<HANDLE>(value);  // NOLINT(performance-no-int-to-ptr)
    if (GetHandleInformation(handle, &flags) != FALSE) ++probed;
  }
  return probed;
}

std::int32_t CreateForWritingElsewhere(const fs::path& path) {
  os::Handle handle = 0;
  const std::int32_t code = os::CreateWrite(path.string().c_str(), &handle);
  if (code == 0) os::Close(handle);
  return code;
}

bool ReadOnlyFilesAreEnforced(const fs::path& dir) {
  const fs::path probe = dir / "read-only probe";
  std::ofstream(probe).close();
  fs::permissions(probe, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const bool writable = std::ofstream(probe, std::ios::app).is_open();
  std::error_code ignored;
  fs::permissions(probe, fs::perms::owner_write, fs::perm_options::add, ignored);
  fs::remove(probe, ignored);
  return !writable;
}

}  // namespace summa::test
