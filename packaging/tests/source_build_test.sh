#!/usr/bin/env bash
# The source release builds and passes its tests on its own, with no git, in
# the unpacked TREE. MODE "tests": the ci preset (warnings as errors) and its
# Linux tests, but those labelled "load" (the program started again and
# again on a busy processor: they test the program, not the release, and
# the checkout's own run has them). MODE "program": the two programs with BUILD_TESTING
# off, which defines no test at all.
#
# Usage: source_build_test.sh TREE tests|program
set -euo pipefail
tree=$1 mode=$2
. "$(dirname "$0")/without_git.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
without_git "$work/bin" "$tree"
cd "$tree"

# run COMMAND...: COMMAND's output in the log, its end shown when it fails.
run() {
  if ! "$@" >>"$work/log" 2>&1; then
    tail -n 40 "$work/log"
    echo "FAIL: $*"
    no_git_calls || true
    exit 1
  fi
}

case $mode in
  tests)
    run cmake --preset ci
    run cmake --build --preset ci
    run ctest --preset ci --label-exclude load
    grep -E '^[0-9]+% tests passed' "$work/log"
    ;;
  program)
    run cmake -S . -B build/program -DBUILD_TESTING=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    run cmake --build build/program --parallel --target summa summa-press
    for program in window/summa tools/summa-press; do
      [ -x "build/program/$program" ] || { echo "FAIL: no $program"; exit 1; }
    done
    tests=$(ctest --test-dir build/program -N | sed -n 's/^Total Tests: //p')
    [ "$tests" = 0 ] || { echo "FAIL: $tests tests defined with BUILD_TESTING off"; exit 1; }
    echo "BUILD_TESTING off: summa and summa-press built, no tests defined"
    ;;
  *) echo "usage: $0 TREE tests|program" >&2; exit 2 ;;
esac
no_git_calls
