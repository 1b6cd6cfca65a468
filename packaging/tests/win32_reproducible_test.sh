#!/usr/bin/env bash
# Two builds of one commit give the same Windows programs, byte for byte:
# the programs are built again in a fresh build directory elsewhere and
# compared with the ones in the zip (no link time stamp; strip writes
# SOURCE_DATE_EPOCH). The zip itself differs: its entries carry the staged
# files' access and change times.
#
# Usage: win32_reproducible_test.sh SOURCE_DIR ZIP VERSION
set -euo pipefail
source_dir=$1 zip=$2 version=$3
folder=summa-$version
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

cmake -S "$source_dir" -B "$work/build" \
  -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/i686-w64-mingw32.cmake" -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DBUILD_TESTING=OFF -DSUMMA_BENCH=OFF -DSUMMA_DIST_DIR="$work/dist" >/dev/null
cmake --build "$work/build" --target win32-packages -j "$jobs" >/dev/null

mkdir "$work/first"
(cd "$work/first" && unzip -q "$zip")
failures=0
for program in summa summa-press; do
  if cmp "$work/first/$folder/$program.exe" "$work/build/packaging/win32/zip/$folder/$program.exe"; then
    echo "$program.exe: identical ($(stat -c %s "$work/first/$folder/$program.exe") bytes)"
  else
    echo "FAIL: $program.exe differs between two builds"; failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
