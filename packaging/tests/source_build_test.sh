#!/usr/bin/env bash
# The source release builds and passes its tests on its own, with no git:
# in the unpacked TREE, the ci workflow (every Linux test, warnings as
# errors), then the programs alone with BUILD_TESTING off, which must define
# no test at all.
#
# Usage: source_build_test.sh TREE
set -euo pipefail
tree=$1
. "$(dirname "$0")/without_git.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
without_git "$work/bin" "$tree"
cd "$tree"

# run LOG COMMAND...: COMMAND's output in LOG, its end shown when it fails.
run() {
  local log=$1
  shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "FAIL: $*"
    no_git_calls || true
    exit 1
  fi
}

run "$work/ci.log" cmake --workflow --preset ci
grep -E '^[0-9]+% tests passed' "$work/ci.log"

run "$work/program.log" cmake -S . -B build/program -DBUILD_TESTING=OFF \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
run "$work/program.log" cmake --build build/program --parallel
for program in window/summa tools/summa-press; do
  [ -x "build/program/$program" ] || { echo "FAIL: no $program with BUILD_TESTING off"; exit 1; }
done
tests=$(ctest --test-dir build/program -N | sed -n 's/^Total Tests: //p')
[ "$tests" = 0 ] || { echo "FAIL: $tests tests defined with BUILD_TESTING off"; exit 1; }
echo "BUILD_TESTING off: summa and summa-press, no tests"

no_git_calls
