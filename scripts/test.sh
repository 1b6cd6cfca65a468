#!/usr/bin/env bash
# Builds summa and runs every check CI runs, one line per step with its
# duration: the packages (apt's progress shown while it installs), the format
# check, the CMake workflows (Linux with warnings as errors, the core under
# AddressSanitizer and UndefinedBehaviorSanitizer, the 32-bit Windows build
# under Wine, the libFuzzer build, the packages and their checks), clang-tidy
# over the Linux and Windows builds, and a bounded fuzzing run.
# Each step's whole output goes to build/logs/STEP.log; a failed step shows
# its last lines, the others still run, and the summary names the failures.
set -uo pipefail
cd "$(dirname "$0")/.."

logs=build/logs
mkdir -p "$logs"
failed=()
steps=0
started=$EPOCHREALTIME

# seconds_since EPOCHREALTIME: the time since then, to a tenth of a second.
seconds_since() {
  local tenths=$(((${EPOCHREALTIME/./} - ${1/./}) / 100000))
  printf '%d.%d' $((tenths / 10)) $((tenths % 10))
}

# step NAME COMMAND...: runs COMMAND with its output in build/logs/NAME.log.
step() {
  local name=$1 log=$logs/$1.log begin=$EPOCHREALTIME
  shift
  steps=$((steps + 1))
  printf '%-10s ' "$name"
  if "$@" >"$log" 2>&1; then
    printf 'ok     %6s s\n' "$(seconds_since "$begin")"
  else
    printf 'FAILED %6s s   %s\n' "$(seconds_since "$begin")" "$log"
    tail -n 30 "$log" | sed 's/^/    | /'
    failed+=("$name")
  fi
}

format_check() {
  git ls-files -co --exclude-standard -- '*.c' '*.cpp' '*.h' | xargs clang-format-19 --dry-run --Werror
}

# The packages first, with apt's output on the terminal as well as in the log.
begin=$EPOCHREALTIME
steps=1
if ! bash scripts/install-deps.sh 2>&1 | tee "$logs/deps.log"; then
  printf '%-10s FAILED %6s s   %s\n' deps "$(seconds_since "$begin")" "$logs/deps.log"
  exit 1
fi
printf '%-10s ok     %6s s\n' deps "$(seconds_since "$begin")"

step format format_check
step ci cmake --workflow --preset ci
step sanitize cmake --workflow --preset sanitize
step win32 cmake --workflow --preset win32
step fuzz cmake --workflow --preset fuzz
step package cmake --workflow --preset package
step tidy bash scripts/tidy.sh build/ci build/fuzz build/win32
step fuzz-run bash scripts/fuzz.sh

# The CTest runs of all steps in one line: "tests: N passed, N failed".
sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\1 \2/p' \
  "$logs"/*.log | awk '{ failed += $1; all += $2 }
                       END { printf "tests: %d passed, %d failed\n", all - failed, failed }'

total=$(seconds_since "$started")
if [ ${#failed[@]} -eq 0 ]; then
  echo "all $steps steps passed in $total s"
else
  echo "${#failed[@]} of $steps steps FAILED (${failed[*]}) in $total s; logs in $logs/"
  exit 1
fi
