// Running and timing a child process.
#include "child_process.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

// Spawns the child with its standard output on a pipe, reads until the pipe closes, then reaps it.
// All times count from one steady clock reading taken just before the spawn.
extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX leaves it to us

namespace summa::bench {

namespace {

double MicrosecondsSince(std::chrono::steady_clock::time_point begin) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
      .count();
}

}  // namespace

std::optional<ChildRun> RunChild(const char* program, const char* argument,
                                 std::string_view marker) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};

  const auto begin = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must go, or read would never report the end of the output.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return std::nullopt;
  }
  ChildRun run{};
  char buffer[256];
  ssize_t got = 0;
  // Draining comes before waiting, since a child blocked on a full pipe could not exit.
  while ((got = read(out[0], buffer, sizeof buffer)) > 0) {
    run.output.append(buffer, static_cast<std::size_t>(got));
    // The whole output is searched, so a marker split across reads, "expo" then "sed", is still
    // found; only its first sighting is timed.
    if (!marker.empty() && !run.marker_us && run.output.find(marker) != std::string::npos)
      run.marker_us = MicrosecondsSince(begin);
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  // Reaps the child and fetches its own resource usage in one call.
  if (wait4(child, &status, 0, &usage) != child) return std::nullopt;
  run.elapsed_us = MicrosecondsSince(begin);
  run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.peak_kib = usage.ru_maxrss;
  return run;
}

}  // namespace summa::bench
