#!/usr/bin/env bash
# The three places that name the release agree on its version and date: the
# newest release in CHANGELOG.md, the first entry of the Debian changelog and
# the newest release in the AppStream metainfo, as the package carries them.
#
# Usage: release_notes_test.sh CHANGELOG_MD DEB_TREE DESKTOP_ID VERSION DATE
set -euo pipefail
changelog=$1 tree=$2 id=$3 version=$4 date=$5
failures=0
check() {  # check WHAT FOUND
  if [ "$2" = "$version $date" ]; then
    echo "$1: $2"
  else
    echo "FAIL: $1 says '$2', the build '$version $date'"; failures=$((failures + 1))
  fi
}

# "## [1.0.0] - 2026-12-22", the first heading with a version.
check CHANGELOG.md "$(sed -n 's/^## \[\([0-9][^]]*\)\] - \([0-9-]*\)$/\1 \2/p' "$changelog" | head -n 1)"
# "summa (1.0.0-1~deb12u1) bookworm; ..." and its trailer " -- NAME <MAIL>  Tue, 22 Dec 2026 ...":
# the version before the package's revision.
deb_changelog=$(gzip -dc "$tree/usr/share/doc/summa/changelog.Debian.gz")
deb_version=$(sed -n '1s/^summa (\([^)-]*\)[^)]*).*/\1/p' <<<"$deb_changelog")
deb_date=$(date -u -d "$(sed -n '0,/^ -- .*>  /s///p' <<<"$deb_changelog")" +%F)
check "Debian changelog" "$deb_version $deb_date"
# <release version="1.0.0" date="2026-12-22">, the first one.
check metainfo "$(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' \
  "$tree/usr/share/metainfo/$id.metainfo.xml" | head -n 1)"
[ "$failures" -eq 0 ]
