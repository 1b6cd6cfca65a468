#!/usr/bin/env bash
# The portable zip: exactly summa.exe, summa-press.exe, zifra.txt,
# LICENSE.txt and README.txt in one folder summa-VERSION; the texts with
# CR LF line ends; each exe a 32-bit Windows program of at most 256 KiB that
# imports only system DLLs and carries its file properties.
#
# Usage: zip_contents_test.sh ZIP VERSION
set -euo pipefail
zip=$1 version=$2
folder=summa-$version
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expected=$(printf '%s\n' "$folder/summa.exe" "$folder/summa-press.exe" "$folder/zifra.txt" \
  "$folder/LICENSE.txt" "$folder/README.txt")
entries=$(unzip -Z1 "$zip")
[ "$entries" = "$expected" ] || fail "entries differ:
$(diff <(echo "$expected") <(echo "$entries") || true)"
(cd "$work" && unzip -q "$zip")

for text in zifra.txt LICENSE.txt README.txt; do
  file=$work/$folder/$text
  lines=$(grep -c '' "$file")
  crlf=$(grep -c $'\r$' "$file" || true)
  [ "$lines" -gt 0 ] && [ "$lines" = "$crlf" ] || fail "$text: $crlf of $lines lines end in CR LF"
done
grep -q "^12 30"$'\r'"$" "$work/$folder/zifra.txt" || fail "zifra.txt is not the sample"

# Explorer's properties: the VERSIONINFO strings, read as UTF-16.
version_strings() {
  wrestool -x --raw -t16 "$1" | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr -c '[:print:]' '\n' |
    grep -v '^.\?$' || true
}
system_dlls='^(kernel32|user32|gdi32|comctl32|uxtheme|msvcrt|advapi32|shell32|ole32)\.dll$'
for program in summa summa-press; do
  exe=$work/$folder/$program.exe
  i686-w64-mingw32-objdump -f "$exe" | grep -q 'file format pei-i386' || fail "$program.exe is not i386 PE"
  size=$(stat -c %s "$exe")
  [ "$size" -le 262144 ] || fail "$program.exe is $size bytes, over 256 KiB"
  for dll in $(i686-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ { print tolower($3) }'); do
    grep -Eq "$system_dlls" <<<"$dll" || fail "$program.exe imports $dll"
  done
  strings=$(version_strings "$exe")
  for pair in "ProductName=summa" "FileVersion=$version" "ProductVersion=$version" \
              "OriginalFilename=$program.exe" "CompanyName=The summa authors"; do
    grep -qxF -A1 "${pair%%=*}" <<<"$strings" &&
      [ "$(grep -xF -A1 "${pair%%=*}" <<<"$strings" | sed -n 2p)" = "${pair#*=}" ] ||
      fail "$program.exe: ${pair%%=*} is not '${pair#*=}'"
  done
  grep -q "^Copyright (c) .* The summa authors, MIT licence$" <<<"$strings" ||
    fail "$program.exe: no copyright"
  grep -q "^FileDescription$" <<<"$strings" || fail "$program.exe: no file description"
done

[ "$failures" -eq 0 ] || exit 1
echo "zip contents as expected"
