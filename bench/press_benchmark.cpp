// summa_press_bench: the time of one press of the sum button on a tmpfs,
// against the same file work done with bare system calls in the same run,
// and the system calls one press makes, itemised beside the baseline's;
// then the press tool as a whole process against the same press written in
// C with bare system calls, also a whole process.
//
// Takes Google Benchmark's flags (--benchmark_repetitions=N gives medians).
// The last two lines are "ratio: X.XX (goal <= 1.2)", press time over
// baseline, and "process ratio: X.XX", the press tool's median time over the
// bare C program's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bare_press.h"
#include "call_trace.h"
#include "io_error.h"
#include "sum_action.h"
#include "tmpfs_directory.h"
#include "whole_process.h"

namespace {

using summa::bench::BarePress;
using summa::bench::CallTrace;
using summa::bench::TracedCall;

constexpr char kInput[] = "12 30";
constexpr double kGoal = 1.2;
constexpr char kPress[] = "press";
constexpr char kBaseline[] = "baseline";
// Whole processes: the press tool and the bare C press, built beside this.
constexpr char kPressTool[] = SUMMA_PRESS_TOOL;
constexpr char kBarePressTool[] = SUMMA_BARE_PRESS_TOOL;
constexpr int kProcessPairs = 50;

class DiscardingDisplay final : public summa::SumDisplay {
 public:
  void ShowFirstNumber(std::string_view) override {}
  void ShowSecondNumber(std::string_view) override {}
  void ShowSum(std::string_view) override {}
};

void TimePress(benchmark::State& state) {
  DiscardingDisplay display;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom
    try {
      summa::RunSumAction(display);
    } catch (const summa::Exception& failure) {
      state.SkipWithError(failure.what());
      break;
    }
  }
}

void TimeBaseline(benchmark::State& state) {
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom
    if (const int error = BarePress(summa::os::RealPosix()); error != 0) {
      state.SkipWithError(std::strerror(error));
      break;
    }
  }
}

// Whether a run timed nothing. Google Benchmark up to 1.7 flags that with
// error_occurred; later versions say it in skipped (an error or a message),
// and the flag is gone. A template, so that only the branch for the member
// the installed version has is compiled.
template <typename BenchmarkRun>
bool Untimed(const BenchmarkRun& run) {
  if constexpr (requires { run.error_occurred; }) {
    return run.error_occurred;
  } else {
    return run.skipped != decltype(run.skipped){};
  }
}

// Hands every report on to the display reporter the flags chose, and keeps
// each benchmark's real time per iteration: the median when repetitions
// produced one, else the last run.
class TimeKeeper final : public benchmark::BenchmarkReporter {
 public:
  explicit TimeKeeper(benchmark::BenchmarkReporter* display) : display_(display) {}

  bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) Keep(run);
    display_->ReportRuns(runs);
  }
  void Finalize() override { display_->Finalize(); }

  std::optional<double> Microseconds(const std::string& name) const {
    const auto found = times_.find(name);
    if (found == times_.end()) return std::nullopt;
    return found->second.microseconds;
  }
  bool Failed() const { return failed_; }

 private:
  struct Time {
    double microseconds;
    bool median;
  };

  void Keep(const Run& run) {
    if (Untimed(run)) {
      failed_ = true;
      return;
    }
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Aggregate && !median) return;
    Time& time = times_[run.run_name.function_name];
    if (time.median && !median) return;
    time = {run.GetAdjustedRealTime(), median};
  }

  benchmark::BenchmarkReporter* display_;
  std::map<std::string, Time> times_;
  bool failed_ = false;
};

std::string ReadFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Both ways must leave the same "otvet.txt", or the comparison is unfair.
bool SameResult() {
  DiscardingDisplay display;
  try {
    summa::RunSumAction(display);
  } catch (const summa::Exception& failure) {
    std::fprintf(stderr, "press failed: %s\n", failure.what());
    return false;
  }
  const std::string pressed = ReadFile("otvet.txt");
  if (const int error = BarePress(summa::os::RealPosix()); error != 0) {
    std::fprintf(stderr, "baseline failed: %s\n", std::strerror(error));
    return false;
  }
  if (ReadFile("otvet.txt") != pressed) {
    std::fprintf(stderr, "the press and the baseline wrote different bytes\n");
    return false;
  }
  return true;
}

std::vector<TracedCall> TracePress() {
  const CallTrace trace;
  DiscardingDisplay display;
  summa::RunSumAction(display);
  return trace.Recorded();
}

std::vector<TracedCall> TraceBaseline() {
  const CallTrace trace;
  BarePress(trace.Calls());
  return trace.Recorded();
}

void PrintCalls(const std::vector<TracedCall>& press, const std::vector<TracedCall>& baseline) {
  std::printf("system calls of one press (\"otvet.txt\" exists):\n");
  for (const TracedCall& call : press) {
    std::printf("  %-9s %-44s = %ld", call.name.c_str(), call.detail.c_str(), call.result);
    if (call.error != 0) std::printf(" %s", strerrorname_np(call.error));
    std::printf("\n");
  }

  // Per entry of the table, in the order the press first makes them.
  std::vector<std::string> names;
  std::map<std::string, int> press_count;
  std::map<std::string, int> baseline_count;
  for (const TracedCall& call : press) {
    if (press_count[call.name]++ == 0) names.push_back(call.name);
  }
  for (const TracedCall& call : baseline) {
    if (press_count.count(call.name) == 0 && baseline_count[call.name] == 0) {
      names.push_back(call.name);
    }
    ++baseline_count[call.name];
  }
  std::printf("  %-9s %5s %8s\n", "call", "press", "baseline");
  for (const std::string& name : names) {
    const int extra = press_count[name] - baseline_count[name];
    std::printf("  %-9s %5d %8d%s\n", name.c_str(), press_count[name], baseline_count[name],
                extra > 0 ? "  <- more than the file work needs" : "");
  }
  std::printf("  %-9s %5zu %8zu\n\n", "total", press.size(), baseline.size());
}

void PrintRatio(const TimeKeeper& times) {
  const std::optional<double> press = times.Microseconds(kPress);
  const std::optional<double> baseline = times.Microseconds(kBaseline);
  if (!press || !baseline || *baseline <= 0) {
    std::printf("ratio: n/a (both benchmarks must run)\n");
    return;
  }
  std::printf("press %.2f us, baseline %.2f us\n", *press, *baseline);
  std::printf("ratio: %.2f (goal <= %.1f)\n", *press / *baseline, kGoal);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs the program once with its output kept; reports why when it failed.
std::optional<std::string> PrintedBy(const char* program) {
  const std::optional<summa::bench::ProcessRun> run = summa::bench::RunProcess(program, true);
  if (!run || !run->succeeded) {
    std::fprintf(stderr, "%s %s\n", program, run ? "failed" : "could not be started");
    return std::nullopt;
  }
  return run->output;
}

// Both programs must print the same and leave the same "otvet.txt".
bool SameProcessResult() {
  const std::optional<std::string> tool = PrintedBy(kPressTool);
  const std::string pressed = ReadFile("otvet.txt");
  const std::optional<std::string> bare = PrintedBy(kBarePressTool);
  if (!tool || !bare) return false;
  if (*tool != *bare || ReadFile("otvet.txt") != pressed) {
    std::fprintf(stderr, "the press tool and the bare C press did different work\n");
    return false;
  }
  return true;
}

// Pairs of runs, the order inside a pair alternating, so that a drift of
// the machine meets both alike; the medians are compared.
bool CompareWholeProcesses() {
  if (!SameProcessResult()) return false;
  std::vector<double> tool_us, bare_us;
  for (int pair = 0; pair < kProcessPairs; ++pair) {
    for (const bool run_tool : {pair % 2 == 0, pair % 2 != 0}) {
      const char* program = run_tool ? kPressTool : kBarePressTool;
      const std::optional<summa::bench::ProcessRun> run = summa::bench::RunProcess(program, false);
      if (!run || !run->succeeded) {
        std::fprintf(stderr, "%s failed\n", program);
        return false;
      }
      (run_tool ? tool_us : bare_us).push_back(run->microseconds);
    }
  }
  const double tool = Median(tool_us);
  const double bare = Median(bare_us);
  std::printf(
      "whole process, spawn to exit, median of %d pairs: press tool %.1f us, bare C %.1f us\n",
      kProcessPairs, tool, bare);
  std::printf("process ratio: %.2f\n", tool / bare);
  return true;
}

// Sets up the files, checks and itemises, then times both ways.
int Run() {
  const summa::bench::TmpfsDirectory directory;
  std::printf("files in %s%s\n", directory.Path().c_str(),
              directory.OnTmpfs() ? " (tmpfs)" : " (no tmpfs found: a disk directory)");
  std::ofstream("zifra.txt", std::ios::binary) << kInput;
  std::printf("\"zifra.txt\" holds \"%s\"\n\n", kInput);
  if (!SameResult()) return 1;
  PrintCalls(TracePress(), TraceBaseline());
  std::fflush(stdout);

  benchmark::RegisterBenchmark(kPress, TimePress)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(kBaseline, TimeBaseline)->Unit(benchmark::kMicrosecond);
  TimeKeeper times(benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&times);
  std::fflush(stdout);
  std::printf("\n");
  PrintRatio(times);
  const bool compared = CompareWholeProcesses();
  return times.Failed() || !compared ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  int status = 1;
  try {
    status = Run();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "summa_press_bench: %s\n", failure.what());
  }
  benchmark::Shutdown();
  return status;
}
