#!/usr/bin/env bash
# `cmake --install BUILD --prefix P` puts exactly the listed files in place.
#
# Usage: install_test.sh BUILD_DIR ID FILE_LIST
set -euo pipefail
build=$1 id=$2 list=$3
. "$(dirname "$0")/expected_files.sh"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
expected=$(expected_files "$list" plain "$id" | sort)
files=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
if [ "$files" != "$expected" ]; then
  echo "FAIL: installed files differ from the list:"
  diff <(echo "$expected") <(echo "$files") || true
  exit 1
fi
echo "installed files as listed"
