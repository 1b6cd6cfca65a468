#!/usr/bin/env bash
# Unpacks the source release for the checks that build it, into a fresh
# DIR: one top folder summa-VERSION, holding the commit's time where git
# archive wrote it.
#
# Usage: source_unpack.sh TARBALL DIR VERSION
set -euo pipefail
tarball=$1 dir=$2 version=$3

tops=$(tar -tzf "$tarball" | cut -d/ -f1 | sort -u)
if [ "$tops" != "summa-$version" ]; then
  echo "FAIL: the top folders are '$(tr '\n' ' ' <<<"$tops")', not summa-$version"
  exit 1
fi
rm -rf "$dir"
mkdir -p "$dir"
tar -xzf "$tarball" -C "$dir"
commit_time=$(cat "$dir/summa-$version/packaging/commit_time")
if ! [[ $commit_time =~ ^[0-9]+$ ]]; then
  echo "FAIL: packaging/commit_time holds '$commit_time', not the commit's time"
  exit 1
fi
echo "unpacked into $dir/summa-$version (commit time $commit_time)"
