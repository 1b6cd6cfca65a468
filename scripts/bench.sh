#!/usr/bin/env bash
# Builds and runs the press benchmark: one press of the sum button on a tmpfs
# against the same file work done with bare system calls, the system calls
# one press makes itemised beside the baseline's, and the ratio press time
# over baseline time as the last line (goal: at most 1.2). Twenty
# repetitions of each, interleaved in random order so that a change of the
# machine's load in between falls on both alike, medians compared; arguments
# go on to the benchmark (Google Benchmark's flags, later ones winning, e.g.
# --benchmark_repetitions=50).
#
# BENCH_BUILD_DIR is the build directory (default build/default, configured
# with the default preset when it is not yet).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BENCH_BUILD_DIR:-build/default}
[ -f "$build/CMakeCache.txt" ] || cmake --preset default -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target summa_press_bench >/dev/null
"$build/bench/summa_press_bench" --benchmark_repetitions=20 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true "$@"
