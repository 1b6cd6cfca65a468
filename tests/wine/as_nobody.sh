#!/bin/sh
# Runs one case of a Windows test program under Wine as the user nobody, in
# a home and prefix of that user's own. Wine run by root lets a program write
# read-only files, so a case about them proves nothing as root. Run by any
# other user this skips itself (exit 77): the case then runs as it is, with
# the rest of its program.
#
# Usage: as_nobody.sh PROGRAM.exe GTEST_FILTER
set -u
program=$1
filter=$2

if [ "$(id -u)" -ne 0 ]; then
  echo "run by $(id -un), who is not root: the case runs with the other tests"
  exit 77
fi
if ! id nobody >/dev/null 2>&1 || ! command -v setpriv >/dev/null; then
  echo "no user nobody or no setpriv"
  exit 77
fi

# The program and the prefix script are copied into the home: the build and
# the sources may lie where nobody cannot read.
home=$(mktemp -d) || exit 1
as_nobody() {
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env HOME="$home" WINEPREFIX="$home/prefix" "$@"
}
trap 'as_nobody sh "$home/wine_prefix.sh" stop; rm -rf "$home"' EXIT
cp "$program" "$home/program.exe"
cp "$(dirname "$0")/wine_prefix.sh" "$home/"
chown -R nobody "$home"

as_nobody sh "$home/wine_prefix.sh" start || { echo "cannot make a prefix for nobody"; exit 1; }
(cd "$home" && as_nobody wine program.exe --gtest_filter="$filter") >"$home/log" 2>&1
status=$?
tr -d '\r' <"$home/log"
[ "$status" -eq 0 ] || exit 1
# Ran, and did not skip itself: the user's read-only files are refused.
grep -q '^\[  PASSED  \] 1 test' "$home/log" && ! grep -q '^\[  SKIPPED \]' "$home/log"
