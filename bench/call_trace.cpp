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

// What the trace says of a call besides its name, chosen by the table member
// the call goes through; nothing for a call without an argument worth showing.
template <auto kMember>
struct Of {};

std::string Detail(Of<&os::PosixCalls::open> /*call*/, const char* path, int flags, mode_t) {
  return std::string(path) + ", " + OpenFlagsText(flags);
}
std::string Detail(Of<&os::PosixCalls::stat> /*call*/, const char* path, struct stat*) {
  return path;
}
std::string Detail(Of<&os::PosixCalls::read> /*call*/, int, void*, size_t size) {
  return std::to_string(size);
}
std::string Detail(Of<&os::PosixCalls::write> /*call*/, int, const void*, size_t size) {
  return std::to_string(size);
}
std::string Detail(Of<&os::PosixCalls::set_lock> /*call*/, int, struct flock* lock) {
  return lock->l_type == F_RDLCK ? "F_RDLCK" : "F_WRLCK";
}
std::string Detail(Of<&os::PosixCalls::set_flags> /*call*/, int, int flags) {
  return std::to_string(flags);
}
std::string Detail(Of<&os::PosixCalls::ftruncate> /*call*/, int, off_t length) {
  return std::to_string(length);
}
std::string Detail(Of<&os::PosixCalls::lseek> /*call*/, int, off_t offset, int) {
  return std::to_string(offset);
}
template <auto kMember, typename... Args>
std::string Detail(Of<kMember> /*call*/, Args... /*arguments*/) {
  return {};
}

// One call through the recording table: passed on to the real call, then
// noted with its result and errno, which the caller still sees.
template <auto kMember, typename... Args>
auto Recorded(const char* name, Args... args) {
  std::string detail = Detail(Of<kMember>{}, args...);
  const auto result = (os::RealPosix().*kMember)(args...);
  const int error = result < 0 ? errno : 0;
  active->push_back({name, std::move(detail), static_cast<long>(result), error});
  errno = error;
  return result;
}

// The arguments of a list entry without their parentheses.
#define SUMMA_ARGUMENTS(...) __VA_ARGS__

// A type, a parameter list and a member name cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
const os::PosixCalls kRecording = {
#define SUMMA_RECORDING_CALL(Name, name, result, parameters, arguments)       \
  .name = [] parameters -> result {                                           \
    return Recorded<&os::PosixCalls::name>(#name, SUMMA_ARGUMENTS arguments); \
  },
    SUMMA_POSIX_CALLS(SUMMA_RECORDING_CALL)
#undef SUMMA_RECORDING_CALL
};
// NOLINTEND(bugprone-macro-parentheses)
#undef SUMMA_ARGUMENTS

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
