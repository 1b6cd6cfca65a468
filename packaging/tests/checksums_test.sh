#!/usr/bin/env bash
# SHA256SUMS in DIST names exactly the release files, and `sha256sum -c`
# accepts every one.
#
# Usage: checksums_test.sh DIST FILE...
set -euo pipefail
dist=$1
shift
expected=$(for file in "$@"; do basename "$file"; done | sort)
listed=$(sed 's/^[0-9a-f]\{64\}  //' "$dist/SHA256SUMS" | sort)
if [ "$listed" != "$expected" ]; then
  echo "FAIL: SHA256SUMS lists other files:"
  diff <(echo "$expected") <(echo "$listed") || true
  exit 1
fi
cd "$dist" && sha256sum --strict -c SHA256SUMS
