// Whole processes for the press benchmark: one program run in the working
// directory from its spawn until its exit, with its output kept or dropped.
#pragma once

#include <optional>
#include <string>

namespace summa::bench {

struct ProcessRun {
  bool succeeded;       // exited with code 0
  double microseconds;  // spawn until it has been waited for
  std::string output;   // its standard output, when kept
};

// Runs program with no arguments; its standard output goes into a pipe that
// is read back when keep_output is set, else to /dev/null. Nothing when it
// could not be started.
std::optional<ProcessRun> RunProcess(const char* program, bool keep_output);

}  // namespace summa::bench
