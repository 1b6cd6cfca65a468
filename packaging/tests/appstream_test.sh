#!/usr/bin/env bash
# The metainfo in the unpacked package TREE, with the desktop entry and icons
# it names, as appstreamcli validates it: any issue fails, pedantic ones
# included, but the one note each release's validator makes about the two
# ways the metainfo names its developer (it carries both, so that the
# software centres of both releases show it): AppStream 0.16 (Debian 12)
# does not know <developer>, and 1.0 (Debian 13) calls <developer_name>
# deprecated.
#
# Usage: appstream_test.sh TREE
set -uo pipefail
tree=$1
output=$(appstreamcli validate-tree --no-net --pedantic "$tree" 2>&1)
status=$?
echo "$output"
[ "$status" -eq 0 ] || { echo "FAIL: appstreamcli exited with $status"; exit 1; }
issues=$(grep -E '^ *[EWIP]: ' <<<"$output" |
  grep -Ev ': (unknown-tag developer|developer-name-tag-deprecated)$' || true)
[ -z "$issues" ] || { echo "FAIL: appstreamcli's issues:"; echo "$issues"; exit 1; }
