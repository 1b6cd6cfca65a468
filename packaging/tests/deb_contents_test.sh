#!/usr/bin/env bash
# The Debian package holds exactly the files a user should get, has this
# release's version, and depends on what the programs load: the package of
# every library they are linked with (as this release names it: Debian 13's
# Qt is libqt6core6t64, Debian 12's libqt6core6), and what Qt loads at run
# time, the fonts and its Wayland platform plugin.
#
# Usage: deb_contents_test.sh PACKAGE.deb VERSION ID FILE_LIST
set -euo pipefail
deb=$1 version=$2 id=$3 list=$4
. "$(dirname "$0")/expected_files.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"

expected=$(expected_files "$list" deb "$id" | sed 's|^|./usr/|' | sort)
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
[ "$files" = "$expected" ] || fail "files differ from the expected list:
$(diff <(echo "$expected") <(echo "$files") || true)"

expect_field() {  # expect_field FIELD VALUE
  [ "$(dpkg-deb -f "$deb" "$1")" = "$2" ] || fail "$1 is '$(dpkg-deb -f "$deb" "$1")', not '$2'"
}
expect_field Package summa
expect_field Version "$version"
expect_field Architecture "$(dpkg --print-architecture)"

# The packages named in Depends, without versions or alternatives' bars.
depends=$(dpkg-deb -f "$deb" Depends)
depended=$(sed 's/([^)]*)//g; s/[,|]/\n/g; s/ //g' <<<"$depends" | sort -u)
expect_dependency() {  # expect_dependency PACKAGE WHY
  grep -qx "$1" <<<"$depended" || fail "Depends lacks $1 ($2): $depends"
}
# Each library a program is linked with, found where the dynamic linker
# finds it, and the package that installed it on this machine.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for program in "$work"/usr/bin/*; do
  for library in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'); do
    owner=$(dpkg -S "*/$multiarch/$library" 2>/dev/null | head -n 1 | sed 's/[:,].*//' || true)
    [ -n "$owner" ] || { fail "no package holds $library"; continue; }
    expect_dependency "$owner" "$library for ${program##*/}"
  done
done
for package in fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 qt6-wayland; do
  expect_dependency "$package" "loaded at run time"
done

# The documentation Debian asks for: the licence in the copyright file, the
# package's changelog of this version, and the program's changelog.
grep -q "^License: Expat" "$work/usr/share/doc/summa/copyright" || fail "copyright file names no licence"
gzip -dc "$work/usr/share/doc/summa/changelog.Debian.gz" | head -n 1 | grep -q "^summa ($version) " ||
  fail "the Debian changelog does not start with version $version"
gzip -dc "$work/usr/share/doc/summa/changelog.gz" | grep -q "^## \[${version%%-*}\] - " ||
  fail "the changelog has no entry for ${version%%-*}"

[ "$failures" -eq 0 ] || exit 1
echo "package contents as expected"
