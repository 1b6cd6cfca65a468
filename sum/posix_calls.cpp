// The real system calls behind the POSIX file layer's table. They live here,
// apart from the layer itself, so that the layer's own object file calls
// the system only through the table, which a test checks on that object.
#include "posix_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace summa::os {

namespace {

// The real call behind each entry of the list, under the entry's name.
namespace real {
int open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
using ::close;
using ::fstat;
using ::read;
using ::stat;
using ::write;
int set_lock(int fd, struct flock* lock) { return ::fcntl(fd, F_OFD_SETLK, lock); }
int set_flags(int fd, int flags) { return ::fcntl(fd, F_SETFL, flags); }
using ::ftruncate;
using ::lseek;
}  // namespace real

// Made from the list, so that a call listed without a real one above does
// not build.
const PosixCalls kRealCalls = {
#define SUMMA_REAL_CALL(Name, name, result, parameters, arguments) .name = real::name,
    SUMMA_POSIX_CALLS(SUMMA_REAL_CALL)
#undef SUMMA_REAL_CALL
};

}  // namespace

PosixCalls& Posix() {
  static PosixCalls calls = kRealCalls;
  return calls;
}

const PosixCalls& RealPosix() { return kRealCalls; }

}  // namespace summa::os
