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

export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# start_prefix DIR: a fresh prefix in DIR with its server running, headless.
# The desktop takes its graphics driver when it starts, so Wine is started
# again once the null driver is set; the second boot also starts Wine's
# helper processes here, where their output goes nowhere, rather than inside
# the first test, whose output CTest would then wait for.
start_prefix() {
  export WINEPREFIX=$1
  wineserver -p
  wine wineboot </dev/null >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  wineserver -k
  wineserver -w
  wineserver -p
  wine wineboot </dev/null >/dev/null 2>&1
  # Wine's desktop process starts with the first window program and lingers
  # for a second after the last one ends, holding that program's output
  # open: were it a test's, CTest would wait for it. So the desktop is
  # started here (rundll32 starts it and ends), and a program that stays
  # (notepad, which shows nothing with the null driver) keeps it up.
  wine notepad </dev/null >/dev/null 2>&1 &
  wine rundll32 </dev/null >/dev/null 2>&1
}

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
start_prefix "$prefix"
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
