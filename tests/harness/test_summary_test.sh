#!/usr/bin/env bash
# The test command's summary and skip rule (scripts/test-summary.awk) on the
# fixture logs in summary/, against the list there: each case one run's
# logs, CI on or off, the release, and the whole output expected, its
# "failed-step" lines too (they fail the step in scripts/test.sh).
#
# Usage: test_summary_test.sh SUMMARY_AWK
set -uo pipefail
summary_awk=$(realpath "$1")
cd "$(dirname "$0")/summary" || exit 1
failures=0

# expect CASE CI RELEASE LOG...: the summary of LOG... is standard input.
expect() {
  local case=$1 ci=$2 release=$3 expected actual
  shift 3
  expected=$(cat)
  actual=$(awk -v ci="$ci" -v release="$release" -f "$summary_awk" list.txt "$@" 2>&1)
  if [ "$actual" != "$expected" ]; then
    echo "FAIL: $case (CI=$ci on $release); expected < got >:"
    diff <(echo "$expected") <(echo "$actual") | sed -n 's/^[<>]/  &/p'
    failures=$((failures + 1))
  fi
}

expect "under CI a skip the list does not name counts as failed and fails its step; one it names shows why" \
  true bookworm everywhere/win32.log everywhere/ci.log <<'EOF'
skipped    win32 FailedPressTest.ReadOnlyOutputIsRefusedAndKept (by design: Wine run by root writes read-only files)
skipped    ci window.wayland.mutter.1.box: a failure under CI=true
failed-step ci
tests: 151 passed, 2 failed, 1 skipped
EOF

expect "without CI an unexpected skip is named and counted as skipped" \
  "" bookworm everywhere/win32.log everywhere/ci.log <<'EOF'
skipped    win32 FailedPressTest.ReadOnlyOutputIsRefusedAndKept (by design: Wine run by root writes read-only files)
skipped    ci window.wayland.mutter.1.box
tests: 151 passed, 1 failed, 2 skipped
EOF

expect "a failed test's inner CTest report gives way to the step's own" \
  true bookworm nested/package.log <<'EOF'
tests: 23 passed, 1 failed, 0 skipped
EOF

expect "a step and a test the list names for this release did not run by design" \
  true forky forky/win32.log forky/package.log <<'EOF'
not run    win32 on forky (by design: no Wine here)
skipped    package package.win32.setup (by design: the installer runs under Wine)
tests: 23 passed, 0 failed, 1 skipped
EOF

expect "on another release the same fail their steps under CI" \
  true trixie forky/win32.log forky/package.log <<'EOF'
not run    win32 on trixie: a failure under CI=true (no Wine)
failed-step win32
skipped    package package.win32.setup: a failure under CI=true
failed-step package
tests: 23 passed, 1 failed, 0 skipped
EOF

expect "without CI they are named and fail nothing" \
  "" trixie forky/win32.log forky/package.log <<'EOF'
not run    win32 (no Wine)
skipped    package package.win32.setup
tests: 23 passed, 0 failed, 1 skipped
EOF

[ "$failures" -eq 0 ] || exit 1
echo "the summary of every case as expected"
