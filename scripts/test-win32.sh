#!/usr/bin/env bash
# Builds the 32-bit Windows program and its tests (preset win32) and runs
# them with CTest under Wine: headless (Wine's null graphics driver, no X
# server), in a throw-away 32-bit prefix, with the Wine server started before
# CTest and stopped after it, so that no test waits for Wine's helpers.
#
# Wine run by root lets a process write read-only files, so the read-only
# output case skips itself there; as root this script runs it once more as
# the user "nobody", in a prefix of that user's own.
#
# Usage: scripts/test-win32.sh [BUILD_DIR]   (default: build/win32)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/win32}
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

cmake --preset win32 -B "$build" >/dev/null
cmake --build "$build" -j "$jobs"

. scripts/wine-prefix.sh

prefixes=()
cleanup() {
  for prefix in "${prefixes[@]}"; do
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    rm -rf "$prefix"
  done
}
trap cleanup EXIT

prefix=$(mktemp -d)
prefixes+=("$prefix")
start_wine_prefix "$prefix"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
wineserver -k
wineserver -w

read_only_case='FailedPressTest.ReadOnlyOutputIsRefusedAndKept'
if [ "$(id -u)" -ne 0 ]; then
  echo "read-only output case: ran above as $(id -un)"
elif ! id nobody >/dev/null 2>&1 || ! command -v setpriv >/dev/null; then
  echo "read-only output case: SKIPPED (no user nobody or no setpriv)"
else
  # Wine wants a prefix and a home owned by the user who runs it; the test
  # program (static, self-contained) is copied there, since the build may
  # lie where that user cannot read.
  home=$(mktemp -d)
  prefixes+=("$home")
  tests=$home/summa_core_tests.exe
  cp "$build/tests/core/summa_core_tests.exe" "$tests"
  chown -R nobody "$home"
  as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups
             env HOME="$home" WINEPREFIX="$home/prefix")
  "${as_nobody[@]}" bash -c \
    'mkdir "$WINEPREFIX" && wineserver -p && wine wineboot </dev/null >/dev/null 2>&1'
  status=0
  (cd "$home" && "${as_nobody[@]}" wine "$tests" --gtest_filter="$read_only_case" 2>&1 |
    tr -d '\r' | tee "$home/read-only.log") || status=$?
  "${as_nobody[@]}" wineserver -k || true
  if [ "$status" -ne 0 ] || grep -q '\[  SKIPPED \]' "$home/read-only.log" ||
     ! grep -q '\[  PASSED  \] 1 test' "$home/read-only.log"; then
    echo "read-only output case as nobody: FAILED"
    exit 1
  fi
  echo "read-only output case as nobody: passed"
fi
