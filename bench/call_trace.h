// Recording the system calls made through the POSIX file layer's call table,
// to itemise what one press costs.
#pragma once

#include <string>
#include <vector>

#include "posix_calls.h"

namespace summa::bench {

struct TracedCall {
  std::string name;    // the table entry: "open", "fstat", "set_lock", ...
  std::string detail;  // the path and flags of an open or a stat, the size of a read
  long result;
  int error;  // errno when the call failed, else 0
};

// While alive, the layer's table (os::Posix()) records every call into this
// trace before passing it on to the real call; the destructor puts the real
// calls back. Calls() is the same recording table, for code that takes its
// calls as a parameter. One trace at a time.
class CallTrace {
 public:
  CallTrace();
  ~CallTrace();
  CallTrace(const CallTrace&) = delete;
  CallTrace& operator=(const CallTrace&) = delete;

  const os::PosixCalls& Calls() const;
  const std::vector<TracedCall>& Recorded() const { return calls_; }
  void Clear() { calls_.clear(); }

 private:
  std::vector<TracedCall> calls_;
};

// "O_WRONLY|O_CREAT|O_EXCL|O_CLOEXEC" for open's flags.
std::string OpenFlagsText(int flags);

}  // namespace summa::bench
