// The file interface on Windows: the system's own file functions, whose
// error codes are already the codes the program reports.
#include <windows.h>

#include "os_file.h"

namespace summa::os {

namespace {

// The interface carries a handle as an integer so that its header needs no
// system header; this is the one place that turns it back into a HANDLE.
HANDLE ToHandle(Handle handle) {
  return reinterpret_cast<HANDLE>(handle);  // NOLINT(performance-no-int-to-ptr)
}

std::int32_t LastError() { return static_cast<std::int32_t>(GetLastError()); }

std::int32_t Open(const char* name, DWORD access, DWORD disposition, Handle* handle) {
  HANDLE h = CreateFileA(name, access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return LastError();
  *handle = reinterpret_cast<Handle>(h);
  return 0;
}

}  // namespace

// Windows ends no process over a file failure: nothing to set up.
void PrepareProcess() {}

std::int32_t OpenRead(const char* name, Handle* handle) {
  return Open(name, GENERIC_READ, OPEN_EXISTING, handle);
}

std::int32_t CreateWrite(const char* name, Handle* handle) {
  return Open(name, GENERIC_WRITE, CREATE_ALWAYS, handle);
}

std::int32_t Read(Handle handle, void* buffer, std::uint32_t size, std::uint32_t* got) {
  DWORD n = 0;
  const BOOL ok = ReadFile(ToHandle(handle), buffer, size, &n, nullptr);
  *got = n;
  return ok != FALSE ? 0 : LastError();
}

std::int32_t Write(Handle handle, const void* buffer, std::uint32_t size, std::uint32_t* written) {
  DWORD n = 0;
  const BOOL ok = WriteFile(ToHandle(handle), buffer, size, &n, nullptr);
  *written = n;
  return ok != FALSE ? 0 : LastError();
}

std::int32_t Close(Handle handle) {
  return CloseHandle(ToHandle(handle)) != FALSE ? 0 : LastError();
}

FileKind KindOf(Handle handle) {
  // clang-format off
  switch (GetFileType(ToHandle(handle))) {
    case FILE_TYPE_DISK: return FileKind::kDisk;
    case FILE_TYPE_CHAR: return FileKind::kCharacter;
    case FILE_TYPE_PIPE: return FileKind::kPipe;
    default:             return FileKind::kUnknown;
  }
  // clang-format on
}

}  // namespace summa::os
