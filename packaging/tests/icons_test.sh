#!/usr/bin/env bash
# Each installed icon has the size its directory names, and is the program's
# own icon scaled by whole pixels: sampled back down to 32x32 it gives the
# .ico's pixels exactly (transparent ones compared as transparent).
#
# Usage: icons_test.sh ICON.ico HICOLOR_DIR ID
set -euo pipefail
ico=$1 hicolor=$2 id=$3
failures=0
pixels() { convert "$@" txt:- | tail -n +2 | awk '{ print $1, ($3 ~ /^#......00$/ ? "none" : $3) }'; }
reference=$(pixels "$ico")
for size in 32 64 128 256; do
  png=$hicolor/${size}x${size}/apps/$id.png
  if [ ! -f "$png" ]; then
    echo "FAIL: no $png"; failures=$((failures + 1)); continue
  fi
  geometry=$(identify -format '%wx%h' "$png")
  [ "$geometry" = "${size}x${size}" ] || { echo "FAIL: $png is $geometry"; failures=$((failures + 1)); }
  [ "$(pixels "$png" -sample 32x32)" = "$reference" ] ||
    { echo "FAIL: $png is not the icon scaled by $((size / 32))"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ] || exit 1
echo "icons as expected"
