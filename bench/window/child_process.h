// Runs a program as a child process with its standard output read back, and
// times it: from the spawn until a marker line appears and until it exits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace summa::bench {

struct ChildRun {
  std::string output;               // everything it wrote to standard output
  bool succeeded;                   // exited with code 0
  double elapsed_us;                // spawn until exit
  std::optional<double> marker_us;  // spawn until the marker first stood in the output
  long peak_kib;                    // its peak resident memory
};

// Runs program with one argument, or none when argument is null. Nothing
// when it could not be started.
std::optional<ChildRun> RunChild(const char* program, const char* argument,
                                 std::string_view marker = {});

}  // namespace summa::bench
