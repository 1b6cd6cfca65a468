#!/usr/bin/env bash
# Builds summa and runs every check CI runs, one line per step with its
# duration: the packages (apt's progress in a line while it installs), the
# format check, the CMake workflows (Linux with warnings as errors, the core
# under AddressSanitizer and UndefinedBehaviorSanitizer, the 32-bit Windows
# build under Wine, the libFuzzer build, the packages and their checks),
# clang-tidy over the Linux and Windows builds, and a bounded fuzzing run.
# Each step's whole output goes to build/logs/STEP.log; a failed step shows
# its last lines, the others still run, and the summary names the failures
# and the skipped tests. Under CI=true a skipped test fails the run, unless
# tests/skipped_by_design.txt names it.
set -uo pipefail
cd "$(dirname "$0")/.." || exit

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

# The format check, with one of the versions whose verdict is the same.
. scripts/clang-tools.sh
format_check() {
  local clang_format
  clang_format=$(clang_tool clang-format) || { echo "no clang-format 19 to 22"; return 1; }
  git ls-files -co --exclude-standard -- '*.c' '*.cpp' '*.h' | xargs "$clang_format" --dry-run --Werror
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
begin=$EPOCHREALTIME
steps=1
if ! { bash scripts/install-deps.sh 3>&1 >"$logs/deps.log" 2>&1 | apt_progress; }; then
  printf '%-10s FAILED %6s s   %s\n' deps "$(seconds_since "$begin")" "$logs/deps.log"
  tail -n 30 "$logs/deps.log" | sed 's/^/    | /'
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

# The CTest runs of all steps: each skipped test with its step (CTest lists
# them under "The following tests did not run:" and counts them as passed),
# then one line "tests: N passed, N failed, N skipped". Under CI=true a skip
# that tests/skipped_by_design.txt does not name counts as failed, and its
# step fails. A step's own CTest run reports last: the output of a failed
# test may hold the report of a CTest run inside it, which a later report
# replaces.
summarize_tests() {
  awk -v ci="${CI:-}" '
    function add_step(  i, key) {
      failed += step_failed; all += step_all
      for (i = 1; i <= step_skipped; i++) {
        key = step " " skip[i]; skipped++
        if (key in reason) {
          printf "skipped    %s (by design: %s)\n", key, reason[key]
        } else if (ci == "true") {
          printf "skipped    %s: a failure under CI=true\n", key
          print "failed-step " step
          bad++
        } else {
          printf "skipped    %s\n", key
        }
      }
    }
    FILENAME == design {
      if (NF < 3 || $1 ~ /^#/) next
      why = $0; sub(/^[^ ]+ +[^ ]+ +/, "", why); reason[$1 " " $2] = why
      next
    }
    FNR == 1 {
      if (step != "") add_step()
      step = FILENAME; sub(/.*\//, "", step); sub(/\.log$/, "", step)
      step_failed = step_all = step_skipped = 0
    }
    /^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+$/ {
      step_failed = $4; step_all = $NF; step_skipped = 0
    }
    /^The following tests did not run:$/ { listing = 1; next }
    listing && /^\t *[0-9]+ - .* \([A-Za-z]+\)$/ {
      name = $0; sub(/^\t *[0-9]+ - /, "", name); sub(/ \([A-Za-z]+\)$/, "", name)
      skip[++step_skipped] = name
      next
    }
    { listing = 0 }
    END {
      if (step != "") add_step()
      printf "tests: %d passed, %d failed, %d skipped\n",
             all - failed - skipped, failed + bad, skipped - bad
    }
  ' design=tests/skipped_by_design.txt tests/skipped_by_design.txt "$logs"/*.log
}

summary=$(summarize_tests)
grep -v '^failed-step ' <<<"$summary"
for name in $(sed -n 's/^failed-step //p' <<<"$summary" | sort -u); do
  [[ " ${failed[*]} " == *" $name "* ]] || failed+=("$name")
done

total=$(seconds_since "$started")
if [ ${#failed[@]} -eq 0 ]; then
  echo "all $steps steps passed in $total s"
else
  echo "${#failed[@]} of $steps steps FAILED (${failed[*]}) in $total s; logs in $logs/"
  exit 1
fi
