// Second processes for the POSIX tests: run a piece of work in a forked
// child and take back its answer, or keep a file held open by a child.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

#include "press_fixture.h"
#include "sharing_cases.h"

namespace summa::test {

// Runs body in a forked child and returns the text it returned; nothing when
// the child died or ended otherwise. The child leaves by _exit, so nothing of
// the test process (buffers, handlers) runs twice.
std::optional<std::string> RunInChild(const std::function<std::string()>& body);

// A child process that holds a file open through the file layer (HeldFile)
// until the object goes. One at a time: a later child would inherit the
// earlier one's end of the pipe that tells it to let go.
class ChildHolder {
 public:
  ChildHolder(const fs::path& path, Hold hold);
  ~ChildHolder();
  ChildHolder(const ChildHolder&) = delete;
  ChildHolder& operator=(const ChildHolder&) = delete;

  // The child's code for its open: 0 once the file is held.
  std::int32_t code() const { return code_; }

 private:
  pid_t pid_ = -1;
  int release_fd_ = -1;  // closing it tells the child to let go
  std::int32_t code_ = -1;
};

// A press result as text and back, to carry it out of a child.
std::string EncodePressResult(const PressResult& result);
PressResult DecodePressResult(const std::string& text);

}  // namespace summa::test
