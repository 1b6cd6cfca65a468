#!/usr/bin/env bash
# A plain configure of the Windows cross build, with the toolchain file and
# nothing else (no preset), and with the network cut off where the system
# lets us: it must succeed and take GoogleTest from Debian's source copy, so
# nothing is downloaded.
#
# Usage: cross_configure_test.sh SOURCE_DIR TOOLCHAIN_FILE GOOGLETEST_SOURCE
set -euo pipefail
source_dir=$1 toolchain=$2 googletest=$3
if [ ! -f "$googletest/CMakeLists.txt" ]; then
  echo "SKIP: no GoogleTest source in $googletest (Debian package googletest)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

offline=()
if unshare -n true 2>/dev/null; then
  offline=(unshare -n)
elif unshare -rn true 2>/dev/null; then
  offline=(unshare -rn)
else
  echo "note: cannot cut the network off here (unshare); checking the GoogleTest source only"
fi

if ! "${offline[@]}" cmake -S "$source_dir" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  >"$work/configure.log" 2>&1; then
  tail -n 20 "$work/configure.log"
  echo "FAIL: the plain cross configure failed${offline:+ without a network}"
  exit 1
fi
gtest_source=$(sed -n 's/^gtest_SOURCE_DIR:STATIC=//p' "$work/build/CMakeCache.txt")
if [ "$gtest_source" != "$googletest/googletest" ]; then
  echo "FAIL: GoogleTest came from '$gtest_source', not from $googletest"
  exit 1
fi
echo "configured${offline:+ offline}; GoogleTest from $googletest"
