#!/bin/sh
# summa-press run in fresh directories: its three label lines on stdout, the
# box text on stderr and its exit code, after a success and after failures
# at steps 3, 4 and 8.
#
# Usage: press_tool_test.sh TOOL [EMULATOR]
# Under an emulator (Wine) the tool writes CR LF line ends; they are read as LF.
set -u
tool=$1
emulator=${2:-}

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "$1"
  failures=$((failures + 1))
}

# press NAME EXIT STDOUT STDERR: runs the tool in $work/NAME, prepared by the
# caller, and compares what it printed and returned.
press() {
  dir="$work/$1"
  (cd "$dir" && $emulator "$tool" >stdout.raw 2>stderr.raw)
  got=$?
  [ "$got" = "$2" ] || fail "$1: exit code $got, expected $2"
  printf '%s' "$3" >"$dir/stdout.want"
  printf '%s' "$4" >"$dir/stderr.want"
  for stream in stdout stderr; do
    if [ -n "$emulator" ]; then
      tr -d '\r' <"$dir/$stream.raw" >"$dir/$stream"
    else
      cp "$dir/$stream.raw" "$dir/$stream"
    fi
    cmp -s "$dir/$stream" "$dir/$stream.want" ||
      fail "$1: $stream is \"$(cat "$dir/$stream")\", expected \"$(cat "$dir/$stream.want")\""
  done
}

mkdir "$work/success"
printf '12 30' >"$work/success/zifra.txt"
press success 0 "12
30
Сумма=42
" ""
printf '\340=12  \342=30\r\n  \361\363\354\354\340=42' >"$work/otvet.want"
cmp -s "$work/success/otvet.txt" "$work/otvet.want" || fail "success: otvet.txt differs"

mkdir "$work/missing"
press missing 1 "Label1
Label2
Label4
" "File not found.
"
[ ! -e "$work/missing/otvet.txt" ] || fail "missing: otvet.txt was created"

mkdir "$work/malformed"
printf '12abc 30' >"$work/malformed/zifra.txt"
press malformed 1 "Label1
Label2
Label4
" "Invalid numeric input.
"

mkdir "$work/output-directory" "$work/output-directory/otvet.txt"
printf '12 30' >"$work/output-directory/zifra.txt"
press output-directory 1 "12
30
Сумма=42
" "File access denied.
"

[ "$failures" = 0 ] || exit 1
echo "summa-press: all cases pass"
