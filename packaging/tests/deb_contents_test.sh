#!/usr/bin/env bash
# The Debian package holds exactly the files a user should get, and depends
# on the Qt libraries (found by dpkg-shlibdeps), the fonts and Qt's Wayland
# platform plugin.
#
# Usage: deb_contents_test.sh PACKAGE.deb ID FILE_LIST
set -euo pipefail
deb=$1 id=$2 list=$3
. "$(dirname "$0")/expected_files.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expected=$(expected_files "$list" deb "$id" | sed 's|^|./usr/|' | sort)
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
[ "$files" = "$expected" ] || fail "files differ from the expected list:
$(diff <(echo "$expected") <(echo "$files") || true)"

expect_field() {  # expect_field FIELD VALUE
  [ "$(dpkg-deb -f "$deb" "$1")" = "$2" ] || fail "$1 is '$(dpkg-deb -f "$deb" "$1")', not '$2'"
}
expect_field Package summa
expect_field Version 1.0.0
expect_field Architecture "$(dpkg --print-architecture)"

depends=$(dpkg-deb -f "$deb" Depends)
for package in fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 qt6-wayland libqt6widgets6 libqt6gui6 \
               libqt6core6 libc6; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

# The documentation Debian asks for: the licence in the copyright file, a
# changelog of this version.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/summa/copyright |
  grep -q "^License: Expat" || fail "copyright file names no licence"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/summa/changelog.gz | gzip -dc |
  head -1 | grep -q "^summa (1.0.0) " || fail "changelog does not start with version 1.0.0"

[ "$failures" -eq 0 ] || exit 1
echo "package contents as expected"
