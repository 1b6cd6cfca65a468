// summa_window_startup_bench BARE FORM SUMMA [RUNS]: starts the bare window,
// the same window as the program's written directly against Qt (FORM) and
// the program RUNS times each, in turns, and compares the time from exec
// until the window is first exposed (each prints "exposed" then) and the
// peak resident memory of the whole run. Medians are compared; the first
// start of each is a warm-up and not counted. The goals are judged against
// the bare window; the same window without the program's layers in between
// is the floor, reported as a ratio. The bare window with one label
// ("BARE text") runs beside them, for the share of text and fonts; it is
// reported, not judged.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

struct Start {
  double exposed_ms;
  long peak_kib;
};

// Runs the program to its end; nothing when it failed or never said
// "exposed".
std::optional<Start> StartOnce(const char* program, const char* argument) {
  const auto run = summa::bench::RunChild(program, argument, "exposed\n");
  if (!run || !run->succeeded || !run->marker_us) return std::nullopt;
  return Start{*run->marker_us / 1000.0, run->peak_kib};
}

template <class T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Mib(long kib) { return static_cast<double>(kib) / 1024.0; }

struct Series {
  std::vector<double> exposed_ms;
  std::vector<long> peak_kib;
};

struct Program {
  const char* path;
  const char* argument;  // may be null
  Series series;
};

bool Record(Program& program, bool counted) {
  const std::optional<Start> start = StartOnce(program.path, program.argument);
  if (!start) {
    std::fprintf(stderr, "%s failed or never exposed its window\n", program.path);
    return false;
  }
  if (counted) {
    program.series.exposed_ms.push_back(start->exposed_ms);
    program.series.peak_kib.push_back(start->peak_kib);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s BARE FORM SUMMA [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 20;
  Program bare{argv[1], nullptr, {}}, text{argv[1], "text", {}}, form{argv[2], nullptr, {}};
  Program summa{argv[3], nullptr, {}};
  Program* order[] = {&bare, &text, &form, &summa};
  for (int run = 0; run <= runs; ++run) {
    // In turns, a different one first each round, so drift hits all alike.
    std::rotate(std::begin(order), std::begin(order) + 1, std::end(order));
    for (Program* program : order) {
      if (!Record(*program, run > 0)) return 1;
    }
  }

  const double bare_ms = Median(bare.series.exposed_ms), summa_ms = Median(summa.series.exposed_ms);
  const long bare_kib = Median(bare.series.peak_kib), summa_kib = Median(summa.series.peak_kib);
  const double text_ms = Median(text.series.exposed_ms);
  const long text_kib = Median(text.series.peak_kib);
  const double form_ms = Median(form.series.exposed_ms);
  const long form_kib = Median(form.series.peak_kib);
  const double time_ratio = summa_ms / bare_ms;
  const double extra_mib = Mib(summa_kib - bare_kib);
  std::printf("start-up, median of %d starts each\n", runs);
  std::printf(
      "  exec to first expose: bare window %.1f ms, with a label %.1f ms, same window %.1f ms, "
      "summa %.1f ms\n",
      bare_ms, text_ms, form_ms, summa_ms);
  std::printf(
      "  peak memory:          bare window %.1f MiB, with a label %.1f MiB, same window %.1f MiB, "
      "summa %.1f MiB\n",
      Mib(bare_kib), Mib(text_kib), Mib(form_kib), Mib(summa_kib));
  std::printf("  time ratio %.3f (goal at most 1.1): %s\n", time_ratio,
              time_ratio <= 1.1 ? "met" : "missed");
  std::printf("  extra memory %.2f MiB (goal at most 2): %s\n", extra_mib,
              extra_mib <= 2.0 ? "met" : "missed");
  std::printf("  against the window with a label (not judged): time ratio %.3f, extra %.2f MiB\n",
              summa_ms / text_ms, Mib(summa_kib - text_kib));
  std::printf(
      "  against the same window written directly against Qt: time ratio %.3f, memory ratio "
      "%.3f (extra %.2f MiB)\n",
      summa_ms / form_ms, static_cast<double>(summa_kib) / static_cast<double>(form_kib),
      Mib(summa_kib - form_kib));
  return 0;
}
