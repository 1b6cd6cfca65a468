// The baseline press: each system call the file work needs, nothing else.
#include "bare_press.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace summa::bench {

namespace {

constexpr size_t kReadSize = 128;

int LockWholeFile(const os::PosixCalls& calls, int fd, short type) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return calls.set_lock(fd, &lock);
}

// Closes what is open and returns the errno saved before closing.
int Fail(const os::PosixCalls& calls, int input, int output, int error) {
  if (input >= 0) calls.close(input);
  if (output >= 0) calls.close(output);
  return error;
}

}  // namespace

int BarePress(const os::PosixCalls& calls) {
  const int input = calls.open("zifra.txt", O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
  if (input < 0) return errno;
  struct stat st;
  if (calls.fstat(input, &st) != 0) return Fail(calls, input, -1, errno);
  if (S_ISDIR(st.st_mode)) return Fail(calls, input, -1, EISDIR);
  if (LockWholeFile(calls, input, F_RDLCK) != 0) return Fail(calls, input, -1, errno);

  // Up to the end of the file: the data, then a read of nothing.
  char text[kReadSize + 1];
  size_t size = 0;
  while (size < kReadSize) {
    const ssize_t got = calls.read(input, text + size, kReadSize - size);
    if (got < 0) return Fail(calls, input, -1, errno);
    if (got == 0) break;
    size += static_cast<size_t>(got);
  }
  text[size] = '\0';
  char* rest = nullptr;
  const long a = std::strtol(text, &rest, 10);
  const long b = std::strtol(rest, nullptr, 10);

  const int output = calls.open("otvet.txt", O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (output < 0) return Fail(calls, input, -1, errno);
  // One fstat serves both the read-only test and the kind of the handle.
  if (calls.fstat(output, &st) != 0) return Fail(calls, input, output, errno);
  if (S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0) return Fail(calls, input, output, EACCES);
  if (LockWholeFile(calls, output, F_WRLCK) != 0) return Fail(calls, input, output, errno);
  if (S_ISREG(st.st_mode) && st.st_size != 0 && calls.ftruncate(output, 0) != 0) {
    return Fail(calls, input, output, errno);
  }

  // "а=", "  в=", CR LF and "  сумма=" in Windows-1251.
  char result[64];
  const int length = std::snprintf(result, sizeof result,
                                   "\xE0=%ld  \xE2=%ld\r\n  \xF1\xF3\xEC\xEC\xE0=%ld", a, b, a + b);
  if (calls.write(output, result, static_cast<size_t>(length)) != length) {
    return Fail(calls, input, output, errno);
  }
  if (calls.close(input) != 0) return Fail(calls, -1, output, errno);
  if (calls.close(output) != 0) return errno;
  return 0;
}

}  // namespace summa::bench
