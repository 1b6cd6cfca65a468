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

template <typename Result>
Result Failed(const Fault& fault) {
  errno = fault.error;
  return -1;
}

const os::PosixCalls& Real() { return os::RealPosix(); }

// A write the plan cuts short or lets take nothing, or else fails.
ssize_t FaultyWrite(const Fault& fault, int fd, const void* buffer, size_t size) {
  switch (fault.effect) {
    case Effect::kShort:
      return Real().write(fd, buffer, size > 1 ? size / 2 : size);
    case Effect::kZeroBytes:
      return 0;
    case Effect::kError:
      break;
  }
  return Failed<ssize_t>(fault);
}

// One call through the injecting table: counted, and failed where the plan
// says, else passed on to the real call. A failing close still releases the
// descriptor, as Linux's does.
template <Call kCall, auto kMember, typename... Args>
auto Injected(Args... args) {
  const auto real = Real().*kMember;
  const Fault* fault = Take(kCall);
  if (fault == nullptr) return real(args...);
  if constexpr (kCall == Call::kWrite) {
    return FaultyWrite(*fault, args...);
  } else {
    if constexpr (kCall == Call::kClose) static_cast<void>(real(args...));
    return Failed<decltype(real(args...))>(*fault);
  }
}

// A type, a parameter list and a member name cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
const os::PosixCalls kInjecting = {
#define SUMMA_INJECTING_CALL(Name, name, result, parameters, arguments) \
  .name = [] parameters -> result {                                     \
    return Injected<Call::k##Name, &os::PosixCalls::name> arguments;    \
  },
    SUMMA_POSIX_CALLS(SUMMA_INJECTING_CALL)
#undef SUMMA_INJECTING_CALL
};
// NOLINTEND(bugprone-macro-parentheses)

}  // namespace

const char* CallName(Call call) {
  switch (call) {
#define SUMMA_CALL_NAME(Name, name, result, parameters, arguments) \
  case Call::k##Name:                                              \
    return #name;
    SUMMA_POSIX_CALLS(SUMMA_CALL_NAME)
#undef SUMMA_CALL_NAME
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
