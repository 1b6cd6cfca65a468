// A recording copy of the file layer's call table.
#include "call_trace.h"

#include <fcntl.h>

#include <cerrno>
#include <stdexcept>

namespace summa::bench {

namespace {

// The trace being recorded into. The table holds plain function pointers,
// so the recording functions find their trace here.
std::vector<TracedCall>* active = nullptr;

template <typename Result>
Result Note(const char* name, std::string detail, Result result) {
  const int error = result < 0 ? errno : 0;
  active->push_back({name, std::move(detail), static_cast<long>(result), error});
  errno = error;
  return result;
}

const os::PosixCalls kRecording = {
    [](const char* path, int flags, mode_t mode) {
      const int fd = os::RealPosix().open(path, flags, mode);
      return Note("open", std::string(path) + ", " + OpenFlagsText(flags), fd);
    },
    [](int fd) { return Note("close", "", os::RealPosix().close(fd)); },
    [](int fd, void* buffer, size_t size) {
      return Note("read", std::to_string(size), os::RealPosix().read(fd, buffer, size));
    },
    [](int fd, const void* buffer, size_t size) {
      return Note("write", std::to_string(size), os::RealPosix().write(fd, buffer, size));
    },
    [](int fd, struct stat* st) { return Note("fstat", "", os::RealPosix().fstat(fd, st)); },
    [](const char* path, struct stat* st) {
      return Note("stat", path, os::RealPosix().stat(path, st));
    },
    [](int fd, struct flock* lock) {
      const char* type = lock->l_type == F_RDLCK ? "F_RDLCK" : "F_WRLCK";
      return Note("set_lock", type, os::RealPosix().set_lock(fd, lock));
    },
    [](int fd, int flags) {
      return Note("set_flags", std::to_string(flags), os::RealPosix().set_flags(fd, flags));
    },
    [](int fd, off_t length) {
      return Note("ftruncate", std::to_string(length), os::RealPosix().ftruncate(fd, length));
    },
    [](int fd, off_t offset, int whence) {
      return Note("lseek", std::to_string(offset), os::RealPosix().lseek(fd, offset, whence));
    },
};

}  // namespace

CallTrace::CallTrace() {
  if (active != nullptr) throw std::logic_error("one call trace at a time");
  active = &calls_;
  os::Posix() = kRecording;
}

CallTrace::~CallTrace() {
  os::Posix() = os::RealPosix();
  active = nullptr;
}

const os::PosixCalls& CallTrace::Calls() const { return kRecording; }

std::string OpenFlagsText(int flags) {
  std::string text = (flags & O_ACCMODE) == O_WRONLY ? "O_WRONLY"
                     : (flags & O_ACCMODE) == O_RDWR ? "O_RDWR"
                                                     : "O_RDONLY";
  if ((flags & O_CREAT) != 0) text += "|O_CREAT";
  if ((flags & O_EXCL) != 0) text += "|O_EXCL";
  if ((flags & O_TRUNC) != 0) text += "|O_TRUNC";
  if ((flags & O_CLOEXEC) != 0) text += "|O_CLOEXEC";
  if ((flags & O_NONBLOCK) != 0) text += "|O_NONBLOCK";
  return text;
}

}  // namespace summa::bench
