#!/usr/bin/env bash
# Builds summa and runs every check CI runs, one line per step with its
# duration: the packages (apt's progress in a line while it installs), the
# format check, the CMake workflows (Linux with warnings as errors, built
# and tested with GCC and built with clang, the core under
# AddressSanitizer and UndefinedBehaviorSanitizer, the 32-bit Windows build
# under Wine, the libFuzzer build, the packages and their checks),
# clang-tidy over the Linux and Windows builds, and a bounded fuzzing run.
# Each step's whole output goes to build/logs/STEP.log; a failed step shows
# its last lines, the others still run, and the summary
# (scripts/test-summary.awk) names the failures, the steps not run and the
# skipped tests. A step whose program the system lacks (a release may not
# package it) is not run. Under CI=true a skipped test or a step not run
# fails the run, unless tests/skipped_by_design.txt names it.
#
# Usage: scripts/test.sh [STEP...]   (default: every step; the packages
#        always come first)
set -uo pipefail
cd "$(dirname "$0")/.." || exit

all_steps=(format ci clang sanitize win32 fuzz package tidy fuzz-run)
selected=("$@")
[ ${#selected[@]} -gt 0 ] || selected=("${all_steps[@]}")
for name in "${selected[@]}"; do
  [[ " ${all_steps[*]} " == *" $name "* ]] ||
    { echo "usage: $0 [STEP...]   (steps: ${all_steps[*]})" >&2; exit 2; }
done

logs=build/logs
mkdir -p "$logs"
failed=()
not_run=()
ran=()
steps=0
started=$EPOCHREALTIME
release=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")

# seconds_since EPOCHREALTIME: the time since then, to a tenth of a second.
seconds_since() {
  local tenths=$(((${EPOCHREALTIME/./} - ${1/./}) / 100000))
  printf '%d.%d' $((tenths / 10)) $((tenths % 10))
}

# lacking STEP: what the step needs and the system lacks, if anything: the
# programs some releases do not package.
. scripts/clang-tools.sh
lacking() {
  case $1 in
    format) clang_tool clang-format >/dev/null || echo "no clang-format 19 to 22" ;;
    tidy) clang_tool clang-tidy >/dev/null || echo "no clang-tidy 19 to 22" ;;
    win32) command -v wine >/dev/null || echo "no Wine" ;;
  esac
}

# step NAME COMMAND...: runs COMMAND with its output in build/logs/NAME.log,
# when NAME is one of the steps asked for; when it lacks a program, the log
# says "not run: WHY" instead.
step() {
  local name=$1 log=$logs/$1.log begin=$EPOCHREALTIME lacks
  shift
  [[ " ${selected[*]} " == *" $name "* ]] || return 0
  steps=$((steps + 1))
  ran+=("$log")
  printf '%-10s ' "$name"
  lacks=$(lacking "$name")
  if [ -n "$lacks" ]; then
    echo "not run: $lacks" >"$log"
    printf 'not run            %s\n' "$lacks"
    not_run+=("$name")
  elif "$@" >"$log" 2>&1; then
    printf 'ok     %6s s\n' "$(seconds_since "$begin")"
  else
    printf 'FAILED %6s s   %s\n' "$(seconds_since "$begin")" "$log"
    tail -n 30 "$log" | sed 's/^/    | /'
    failed+=("$name")
  fi
}

# The format check, with one of the versions whose verdict is the same.
format_check() {
  git ls-files -co --exclude-standard -- '*.c' '*.cpp' '*.h' |
    xargs "$(clang_tool clang-format)" --dry-run --Werror
}

# apt_progress: apt's status lines (APT::Status-Fd) as one line: on a
# terminal rewritten in place with the percentage, elsewhere once per phase.
# Read line by line in the shell, so that nothing waits in a buffer.
apt_progress() {
  local kind percent phase shown=
  while IFS=: read -r kind _ percent _; do
    case $kind in
      dlstatus) phase=downloading ;;
      pmstatus) phase=installing ;;
      *) continue ;;
    esac
    if [ -t 1 ]; then
      printf '\r\033[K%-10s %s %3d%%' deps "$phase" "${percent%%.*}"
    elif [ "$phase" != "$shown" ]; then
      printf '%-10s %s\n' deps "$phase"
      shown=$phase
    fi
  done
  [ -t 1 ] && printf '\r\033[K'
  return 0
}

# The packages first; apt's progress shown, its whole output in the log.
# All of them, or for the Windows step alone only its own: scripts/test-on.sh
# runs it so in a second chroot where a release's Wine cannot go beside the
# rest.
group=all
[ "${selected[*]}" = win32 ] && group=windows
begin=$EPOCHREALTIME
steps=1
if ! { bash scripts/install-deps.sh "$group" 3>&1 >"$logs/deps.log" 2>&1 | apt_progress; }; then
  printf '%-10s FAILED %6s s   %s\n' deps "$(seconds_since "$begin")" "$logs/deps.log"
  tail -n 30 "$logs/deps.log" | sed 's/^/    | /'
  exit 1
fi
printf '%-10s ok     %6s s\n' deps "$(seconds_since "$begin")"

step format format_check
step ci cmake --workflow --preset ci
step clang cmake --workflow --preset clang
step sanitize cmake --workflow --preset sanitize
step win32 cmake --workflow --preset win32
step fuzz cmake --workflow --preset fuzz
step package cmake --workflow --preset package
step tidy bash scripts/tidy.sh build/ci build/fuzz build/win32
step fuzz-run bash scripts/fuzz.sh

# The summary and the skip rule, over the logs of the steps run this time.
summary=$(awk -v ci="${CI:-}" -v release="${release:-this system}" -f scripts/test-summary.awk \
  tests/skipped_by_design.txt "${ran[@]}")
grep -v '^failed-step ' <<<"$summary"
for name in $(sed -n 's/^failed-step //p' <<<"$summary" | sort -u); do
  [[ " ${failed[*]} " == *" $name "* ]] || failed+=("$name")
done

total=$(seconds_since "$started")
if [ ${#failed[@]} -eq 0 ]; then
  echo "all $((steps - ${#not_run[@]})) steps passed${not_run[*]:+, ${#not_run[@]} not run (${not_run[*]})} in $total s"
else
  echo "${#failed[@]} of $steps steps FAILED (${failed[*]}) in $total s; logs in $logs/"
  exit 1
fi
