#!/usr/bin/env bash
# The POSIX file layer reaches the system only through its table of calls
# (sum/posix_calls.h), so that the fault tests fail every call it makes: the
# layer's object file may call no function of the C library but the few
# below, which touch no file. A call made past the table is named.
#
# Usage: table_only_test.sh NM CXX LAYER_OBJECT
set -euo pipefail
nm=$1 cxx=$2 object=$3

# What the layer may call in the C library itself, and why.
allowed=(
  __errno_location                         # errno
  signal                                   # PrepareProcess ignores SIGXFSZ
  memcpy memmove memset memcmp strlen      # std::string's inline code
  __stack_chk_fail                         # the stack protector
)

libc=$("$cxx" -print-file-name=libc.so.6)
[ -f "$libc" ] || { echo "FAIL: no C library found by $cxx ($libc)"; exit 1; }
# The functions the C library defines, without their symbol versions.
functions=$("$nm" -D --defined-only "$libc" | awk '$2 ~ /^[TWi]$/ { sub(/@.*/, "", $3); print $3 }' |
  sort -u)
called=$("$nm" -u "$object" | awk '{ print $2 }' | sort -u)
grep -qx '_ZN5summa2os5PosixEv' <<<"$called" ||
  { echo "FAIL: $object does not use the table (summa::os::Posix()): not the file layer?"; exit 1; }

direct=$(comm -12 <(echo "$functions") <(echo "$called") |
  grep -vxF -f <(printf '%s\n' "${allowed[@]}") || true)
if [ -n "$direct" ]; then
  echo "FAIL: sum/os_file_posix.cpp calls the system directly, past the table in" \
       "sum/posix_calls.h (add the call to SUMMA_POSIX_CALLS and call it through Posix()):"
  echo "$direct" | sed 's/^/  /'
  exit 1
fi
echo "sum/os_file_posix.cpp calls the C library only for: $(comm -12 <(echo "$functions") \
  <(echo "$called") | tr '\n' ' ')"
