// Fault injection through the POSIX file layer's table of system calls.
//
// The table holds plain function pointers, so the plan and the call counts
// live in this file's state while one FaultInjector is installed.
#include "posix_faults.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "posix_calls.h"

namespace summa::test {

namespace {

struct Plan {
  std::vector<Fault> faults;
  std::array<int, std::size(kAllCalls)> calls{};
  bool fired = false;
};

Plan plan;

// Counts the call and returns the fault it meets, if any.
const Fault* Take(Call call) {
  const int n = ++plan.calls[static_cast<std::size_t>(call)];
  for (const Fault& fault : plan.faults) {
    if (fault.call != call) continue;
    if (n == fault.nth || (fault.from_then_on && n > fault.nth)) {
      plan.fired = true;
      return &fault;
    }
  }
  return nullptr;
}

int Failed(const Fault& fault) {
  errno = fault.error;
  return -1;
}

const os::PosixCalls& Real() { return os::RealPosix(); }

const os::PosixCalls kInjecting = {
    [](const char* path, int flags, mode_t mode) {
      if (const Fault* fault = Take(Call::kOpen)) return Failed(*fault);
      return Real().open(path, flags, mode);
    },
    [](int fd) {
      if (const Fault* fault = Take(Call::kClose)) {
        Real().close(fd);
        return Failed(*fault);
      }
      return Real().close(fd);
    },
    [](int fd, void* buffer, size_t size) -> ssize_t {
      if (const Fault* fault = Take(Call::kRead)) return Failed(*fault);
      return Real().read(fd, buffer, size);
    },
    [](int fd, const void* buffer, size_t size) -> ssize_t {
      const Fault* fault = Take(Call::kWrite);
      if (fault == nullptr) return Real().write(fd, buffer, size);
      switch (fault->effect) {
        case Effect::kShort:
          return Real().write(fd, buffer, size > 1 ? size / 2 : size);
        case Effect::kZeroBytes:
          return 0;
        case Effect::kError:
          break;
      }
      return Failed(*fault);
    },
    [](int fd, struct stat* st) {
      if (const Fault* fault = Take(Call::kFstat)) return Failed(*fault);
      return Real().fstat(fd, st);
    },
    [](const char* path, struct stat* st) {
      if (const Fault* fault = Take(Call::kStat)) return Failed(*fault);
      return Real().stat(path, st);
    },
    [](int fd, struct flock* lock) {
      if (const Fault* fault = Take(Call::kSetLock)) return Failed(*fault);
      return Real().set_lock(fd, lock);
    },
    [](int fd, int flags) {
      if (const Fault* fault = Take(Call::kSetFlags)) return Failed(*fault);
      return Real().set_flags(fd, flags);
    },
    [](int fd, off_t length) {
      if (const Fault* fault = Take(Call::kFtruncate)) return Failed(*fault);
      return Real().ftruncate(fd, length);
    },
    [](int fd, off_t offset, int whence) -> off_t {
      if (const Fault* fault = Take(Call::kLseek)) return Failed(*fault);
      return Real().lseek(fd, offset, whence);
    },
};

}  // namespace

const char* CallName(Call call) {
  switch (call) {
    case Call::kOpen:
      return "open";
    case Call::kClose:
      return "close";
    case Call::kRead:
      return "read";
    case Call::kWrite:
      return "write";
    case Call::kFstat:
      return "fstat";
    case Call::kStat:
      return "stat";
    case Call::kSetLock:
      return "set_lock";
    case Call::kSetFlags:
      return "set_flags";
    case Call::kFtruncate:
      return "ftruncate";
    case Call::kLseek:
      return "lseek";
  }
  return "?";
}

std::ostream& operator<<(std::ostream& out, const Fault& fault) {
  out << CallName(fault.call) << " #" << fault.nth << (fault.from_then_on ? " on" : "");
  switch (fault.effect) {
    case Effect::kError:
      return out << " fails with " << std::strerror(fault.error);
    case Effect::kShort:
      return out << " writes short";
    case Effect::kZeroBytes:
      return out << " writes 0 bytes";
  }
  return out;
}

FaultInjector::FaultInjector(std::vector<Fault> faults) {
  plan = Plan{std::move(faults), {}, false};
  os::Posix() = kInjecting;
}

FaultInjector::~FaultInjector() { RestoreRealCalls(); }

bool FaultInjector::Fired() const { return plan.fired; }

void RestoreRealCalls() {
  os::Posix() = os::RealPosix();
  plan = Plan{};
}

}  // namespace summa::test
