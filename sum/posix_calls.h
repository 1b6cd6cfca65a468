// The system calls behind the POSIX file layer, as a table of replaceable
// function pointers. Tests swap an entry to make the Nth call fail with a
// chosen errno (a read error, a failing close, a short write) and benchmarks
// swap them all to count calls; the program never touches it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

struct flock;

namespace summa::os {

struct PosixCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  int (*close)(int fd);
  ssize_t (*read)(int fd, void* buffer, size_t size);
  ssize_t (*write)(int fd, const void* buffer, size_t size);
  int (*fstat)(int fd, struct stat* st);
  int (*stat)(const char* path, struct stat* st);
  int (*set_lock)(int fd, struct flock* lock);  // fcntl F_OFD_SETLK
  int (*set_flags)(int fd, int flags);          // fcntl F_SETFL
  int (*ftruncate)(int fd, off_t length);
  off_t (*lseek)(int fd, off_t offset, int whence);
};

// The table in use; starts out holding the real calls.
PosixCalls& Posix();

// The real calls, for restoring the table.
const PosixCalls& RealPosix();

}  // namespace summa::os
