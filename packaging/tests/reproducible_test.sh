#!/usr/bin/env bash
# Two builds of one commit give the same release files, byte for byte. The
# first build's are in FIRST_DIST; the second is made here, later and in
# other places: the Debian package, the zip and the installer by the package
# preset in the unpacked source release TREE (another path, no git, the
# commit's time from the file git archive filled in), the source release
# again by git archive from a clone of its commit at another path.
# Where a file differs, diffoscope (cmp without it) says where. Every time in
# the files comes from the commit, none from the clock: a second build
# seconds or minutes later shows any that does.
#
# Usage: reproducible_test.sh CHECKOUT TREE FIRST_DIST TARBALL FILE...
#   TARBALL and FILE...: the names of the release files in FIRST_DIST
set -euo pipefail
checkout=$1 tree=$2 first=$3 tarball=$4
shift 4
. "$(dirname "$0")/without_git.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
second=$tree/build/package/dist

# git stops reading after the header that names the commit.
commit=$(gzip -dc "$first/$tarball" 2>/dev/null | git get-tar-commit-id || true)
[ -n "$commit" ] || { echo "FAIL: $tarball names no commit"; exit 1; }
if ! git -C "$checkout" diff --quiet "$commit" --; then
  echo "SKIP: the checkout differs from commit $commit, which the source release holds:"
  echo "the packages built from it are not that commit's"
  exit 77
fi

git clone -q --shared --no-checkout "$checkout" "$work/clone"
cmake -DSOURCE_DIR="$work/clone" -DCOMMIT="$commit" -DPREFIX="${tarball%.tar.gz}" \
  -DOUTPUT="$second/$tarball" -P "$tree/packaging/source_tarball.cmake"

without_git "$work/bin" "$tree"
(cd "$tree" && cmake --preset package && cmake --build --preset package &&
  cpack --preset package) >"$work/build.log" 2>&1 || {
  tail -n 40 "$work/build.log"
  echo "FAIL: the package build of the source release failed"
  no_git_calls || true
  exit 1
}

failures=0
for file in "$tarball" "$@"; do
  if cmp -s "$first/$file" "$second/$file"; then
    echo "$file: identical ($(stat -c %s "$first/$file") bytes)"
    continue
  fi
  failures=$((failures + 1))
  echo "FAIL: $file differs between two builds of $commit:"
  if command -v diffoscope >/dev/null; then
    diffoscope --text - --no-progress "$first/$file" "$second/$file" 2>&1 | head -n 60 || true
  else
    cmp -l "$first/$file" "$second/$file" | head -n 20 || true
  fi
done
no_git_calls || failures=$((failures + 1))
[ "$failures" -eq 0 ]
