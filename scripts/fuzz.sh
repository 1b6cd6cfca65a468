#!/usr/bin/env bash
# Builds the reader fuzzer (preset fuzz: clang with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer) and fuzzes it for a bounded time, starting
# from the seeds in fuzz/corpus. New inputs go to the build directory, never
# into fuzz/corpus. A finding fails the script and leaves its input in the
# build directory as crash-*, timeout-* or oom-*; replay it with
#   build/fuzz/fuzz/summa_reader_fuzzer build/fuzz/fuzz/crash-...
#
# FUZZ_SECONDS bounds the run (default 60); FUZZ_BUILD_DIR is the build
# directory (default build/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD_DIR:-build/fuzz}

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target summa_reader_fuzzer

out="$build/fuzz"
mkdir -p "$out/corpus"
log="$out/fuzz.log"
echo "fuzzing the reader for ${seconds}s (log: $log)"
if "$out/summa_reader_fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -dict=fuzz/reader.dict -artifact_prefix="$out/" -print_final_stats=1 \
  "$out/corpus" fuzz/corpus >"$log" 2>&1; then
  grep -E '^(#[0-9]+[[:space:]]+DONE|Done|stat::number_of_executed_units)' "$log" || true
  echo "fuzzing found nothing"
else
  status=$?
  tail -n 60 "$log"
  echo "fuzzing found a fault (exit $status)" >&2
  exit "$status"
fi
