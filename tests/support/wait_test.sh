#!/usr/bin/env bash
# The session scripts' wait (wait.sh): its status, what it says on standard
# error, and that its command runs in the caller's shell, for a condition
# that comes true, one that never does, and a watched process that ends.
#
# Usage: wait_test.sh
set -uo pipefail
. "$(dirname "$0")/wait.sh"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# expect CASE WHAT EXPECTED ACTUAL
expect() {
  [ "$3" = "$4" ] && return
  echo "FAIL: $1: $2 is '$4', not '$3'"
  failures=$((failures + 1))
}

# Comes true on the third try; the count is the caller's.
tries=0
third_try() {
  tries=$((tries + 1))
  [ "$tries" -ge 3 ]
}
wait_until 10 "the third try" third_try 2>"$work/said"
expect "comes true" status 0 $?
expect "comes true" tries 3 "$tries"
expect "comes true" message "" "$(cat "$work/said")"

wait_until 1 "the form" false 2>"$work/said"
expect "never true" status 1 $?
expect "never true" message "gave up waiting for the form after 1 s" "$(cat "$work/said")"

# A watched process that ends gives up then, long before the time is up.
sleep 0.2 &
ended=$!
wait_until -p "$ended" 60 "the form" false 2>"$work/said"
expect "watched process ends" status 2 $?
expect "watched process ends" message "gave up waiting for the form: process $ended ended" \
  "$(cat "$work/said")"

# One that lives on is waited for.
sleep 60 &
living=$!
tries=0
wait_until -p "$living" 10 "the third try" third_try 2>"$work/said"
expect "watched process lives" status 0 $?
kill "$living"

[ "$failures" -eq 0 ] || exit 1
echo "wait_until: all cases as expected"
