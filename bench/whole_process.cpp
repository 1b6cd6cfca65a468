// Spawning and timing one whole process.
#include "whole_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace summa::bench {

namespace {

// The spawn's file actions: standard output onto fd. fd itself is opened
// close-on-exec, so the program keeps only that copy of it.
class StdoutTo {
 public:
  explicit StdoutTo(int fd) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_adddup2(&actions_, fd, STDOUT_FILENO);
  }
  ~StdoutTo() { posix_spawn_file_actions_destroy(&actions_); }
  // A copy would destroy the same file actions a second time.
  StdoutTo(const StdoutTo&) = delete;
  StdoutTo& operator=(const StdoutTo&) = delete;

  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

std::string ReadAll(int fd) {
  std::string text;
  char chunk[256];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    // End of file and a read error both end here, with the text gathered so far.
    if (n <= 0) return text;
    text.append(chunk, static_cast<std::size_t>(n));
  }
}

}  // namespace

std::optional<ProcessRun> RunProcess(const char* program, bool keep_output) {
  // A read end still at -1 later means there is no pipe to drain.
  int fds[2] = {-1, -1};
  if (keep_output) {
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  } else {
    fds[1] = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (fds[1] < 0) return std::nullopt;
  }
  const StdoutTo actions(fds[1]);
  char* const argv[] = {const_cast<char*>(program), nullptr};

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  // posix_spawn returns the error number itself, 0 on success, and takes program as a path without
  // searching PATH.
  const int spawned = ::posix_spawn(&pid, program, actions.get(), nullptr, argv, environ);
  ::close(fds[1]);
  ProcessRun run = {false, 0, {}};
  if (fds[0] >= 0) {
    // The parent's write end must be closed by now, or the read would never meet end of file.
    // Reading comes before waitpid because a child blocked on a full pipe would never exit.
    if (spawned == 0) run.output = ReadAll(fds[0]);
    ::close(fds[0]);
  }
  if (spawned != 0) return std::nullopt;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  const std::chrono::duration<double, std::micro> elapsed =
      std::chrono::steady_clock::now() - start;
  // A program killed by a signal has no exit code and counts as not succeeded.
  run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.microseconds = elapsed.count();
  return run;
}

}  // namespace summa::bench
