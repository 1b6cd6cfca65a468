#!/usr/bin/env bash
# The Windows installer under Wine, in a throw-away prefix with a HOME of its
# own (Wine maps Documents to HOME): a silent install; the installed files,
# the same as the zip's; the sample in Documents\summa; the Start-menu
# shortcut read back (target and working directory); the uninstall entry;
# summa-press.exe run from the installed folder in Documents\summa; a second
# install that keeps the user's zifra.txt; a silent uninstall that removes
# the program, the shortcut and the entry and keeps Documents\summa.
#
# Skips itself (77) where there is no Wine.
#
# Usage: wine_install_test.sh SETUP.exe ZIP READ_LNK WINE_PREFIX_SH
set -euo pipefail

setup=$1 zip=$2 read_lnk=$3 wine_prefix_sh=$4
command -v wine >/dev/null || { echo "SKIP: no Wine to run the installer under"; exit 77; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_eq() { [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"; }

work=$(mktemp -d)
cleanup() {
  WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home
mkdir -p "$HOME" "$work/zip" "$work/prefix"
. "$wine_prefix_sh"
start_wine_prefix "$work/prefix" >/dev/null 2>&1

user=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public)
users=$WINEPREFIX/drive_c/users/$user
program_dir=$users/AppData/Local/Programs/summa
shortcut=$users/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/summa.lnk
documents=$users/Documents/summa
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\summa'
win_program_dir="C:\\users\\$user\\AppData\\Local\\Programs\\summa"

run_silent() { wine "$@" </dev/null >/dev/null 2>&1; }
# The uninstaller runs from a copy in the temp folder, which deletes the
# original: wine returns before the work is done.
wait_gone() {  # wait_gone PATH: up to 30 s
  for _ in $(seq 300); do [ -e "$1" ] || return 0; sleep 0.1; done
  return 1
}
reg_value() {  # reg_value NAME: the entry's value, or nothing
  wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

echo "install"
run_silent "$setup" /S || fail "silent install exited with $?"
(cd "$work/zip" && unzip -q "$zip")
for file in summa.exe summa-press.exe LICENSE.txt README.txt zifra.txt; do
  cmp -s "$program_dir/$file" "$work/zip/summa-1.0.0/$file" || fail "installed $file differs from the zip's"
done
[ -f "$program_dir/uninstall.exe" ] || fail "no uninstaller"
cmp -s "$documents/zifra.txt" "$work/zip/summa-1.0.0/zifra.txt" || fail "no sample in Documents\\summa"

echo "shortcut"
if [ -f "$shortcut" ]; then
  link=$("$read_lnk" "$shortcut")
  expect_eq "shortcut target" "$(sed -n 's/^target=//p' <<<"$link")" "$win_program_dir\\summa.exe"
  expect_eq "shortcut working directory" "$(sed -n 's/^workdir=//p' <<<"$link")" \
    "C:\\users\\$user\\Documents\\summa"
else
  fail "no Start-menu shortcut"
fi

echo "uninstall entry"
expect_eq DisplayName "$(reg_value DisplayName)" summa
expect_eq DisplayVersion "$(reg_value DisplayVersion)" 1.0.0
expect_eq Publisher "$(reg_value Publisher)" "The summa authors"
expect_eq DisplayIcon "$(reg_value DisplayIcon)" "$win_program_dir\\summa.exe,0"
expect_eq UninstallString "$(reg_value UninstallString)" "\"$win_program_dir\\uninstall.exe\""
expect_eq QuietUninstallString "$(reg_value QuietUninstallString)" \
  "\"$win_program_dir\\uninstall.exe\" /S"

echo "a press in Documents\\summa"
status=0
labels=$(cd "$documents" && wine "$program_dir/summa-press.exe" </dev/null 2>/dev/null) || status=$?
expect_eq "press exit status" "$status" 0
expect_eq "press labels" "$(tr -d '\r' <<<"$labels")" $'12\n30\nСумма=42'
[ -f "$documents/otvet.txt" ] || fail "the press wrote no otvet.txt"

echo "second install keeps the user's input"
printf '1 2\r\n' >"$documents/zifra.txt"
run_silent "$setup" /S || fail "second silent install exited with $?"
expect_eq "user's zifra.txt" "$(cat "$documents/zifra.txt")" $'1 2\r'

echo "uninstall"
run_silent "$program_dir/uninstall.exe" /S || fail "silent uninstall exited with $?"
wait_gone "$program_dir" || fail "uninstall did not finish"
[ ! -e "$program_dir" ] || fail "program folder left: $(ls "$program_dir")"
[ ! -e "$shortcut" ] || fail "shortcut left"
wine reg query "$key" >/dev/null 2>&1 && fail "uninstall entry left"
[ -f "$documents/zifra.txt" ] && [ -f "$documents/otvet.txt" ] ||
  fail "Documents\\summa lost the user's files"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
