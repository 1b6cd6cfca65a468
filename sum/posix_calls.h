// The system calls behind the POSIX file layer, as a table of replaceable
// function pointers. Tests swap an entry to make the Nth call fail with a
// chosen errno (a read error, a failing close, a short write) and benchmarks
// swap them all to count calls; the program never touches it.
//
// SUMMA_POSIX_CALLS is the one list of the calls. The table below, the tests'
// fault injector and the benchmarks' call trace are all made from it, so a
// call added here is faulted and traced with the rest without another edit.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

struct flock;

// X(Name, name, result, (parameters), (arguments)) for each call: Name for
// the tests' enumerators, name for the table's member.
#define SUMMA_POSIX_CALLS(X)                                                                  \
  X(Open, open, int, (const char* path, int flags, mode_t mode), (path, flags, mode))         \
  X(Close, close, int, (int fd), (fd))                                                        \
  X(Read, read, ssize_t, (int fd, void* buffer, size_t size), (fd, buffer, size))             \
  X(Write, write, ssize_t, (int fd, const void* buffer, size_t size), (fd, buffer, size))     \
  X(Fstat, fstat, int, (int fd, struct stat* st), (fd, st))                                   \
  X(Stat, stat, int, (const char* path, struct stat* st), (path, st))                         \
  X(SetLock, set_lock, int, (int fd, struct flock* lock), (fd, lock)) /* fcntl F_OFD_SETLK */ \
  X(SetFlags, set_flags, int, (int fd, int flags), (fd, flags))       /* fcntl F_SETFL */     \
  X(Ftruncate, ftruncate, int, (int fd, off_t length), (fd, length))                          \
  X(Lseek, lseek, off_t, (int fd, off_t offset, int whence), (fd, offset, whence))

namespace summa::os {

struct PosixCalls {
// A type and a parameter list cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define SUMMA_POSIX_CALL_MEMBER(Name, name, result, parameters, arguments) result(*name) parameters;
  // NOLINTEND(bugprone-macro-parentheses)
  SUMMA_POSIX_CALLS(SUMMA_POSIX_CALL_MEMBER)
#undef SUMMA_POSIX_CALL_MEMBER
};

// The table in use; starts out holding the real calls.
PosixCalls& Posix();

// The real calls, for restoring the table.
const PosixCalls& RealPosix();

}  // namespace summa::os
