#!/bin/sh
# summa-press run in fresh directories: its three label lines on stdout, the
# box text on stderr and its exit code, after a success and after failures
# at steps 3, 4 and 8; FIFOs and sockets in the files' place; a file-size
# limit; and its own output failing (stdout closed, a full device).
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

# Runs a command under a file-size limit of 0 blocks.
size_limited() {
  sh -c 'ulimit -f 0 && exec "$@"' size_limited "$@"
}

# Compares $dir/STREAM.raw (CR LF read as LF) with the text WANT.
compare() {
  printf '%s' "$3" >"$dir/$2.want"
  if [ -n "$emulator" ]; then
    tr -d '\r' <"$dir/$2.raw" >"$dir/$2"
  else
    cp "$dir/$2.raw" "$dir/$2"
  fi
  cmp -s "$dir/$2" "$dir/$2.want" ||
    fail "$1: $2 is \"$(cat "$dir/$2")\", expected \"$(cat "$dir/$2.want")\""
}

# press NAME EXIT STDOUT STDERR [RUNNER]: runs the tool in $work/NAME,
# prepared by the caller, through RUNNER (a command that runs the rest of
# its line) when given, and compares what it printed and returned. Its
# output goes through pipes, which a file-size limit does not bind.
press() {
  dir="$work/$1"
  (cd "$dir" &&
    { { ${5:-} $emulator "$tool"; echo $? >status; } | cat >stdout.raw; } 2>&1 | cat >stderr.raw)
  got=$(cat "$dir/status")
  [ "$got" = "$2" ] || fail "$1: exit code $got, expected $2"
  compare "$1" stdout "$3"
  compare "$1" stderr "$4"
}

# unprinted NAME HOW STDERR: runs the tool in $work/NAME with its stdout
# closed (HOW "closed") or on /dev/full ("full"); it must exit with 2 and
# print first the box text STDERR (may be empty), then why it could not print.
unprinted() {
  dir="$work/$1"
  case $2 in
    closed) (cd "$dir" && $emulator "$tool" >&- 2>stderr.raw) ;;
    full) (cd "$dir" && $emulator "$tool" >/dev/full 2>stderr.raw) ;;
  esac
  got=$?
  [ "$got" = 2 ] || fail "$1: exit code $got, expected 2"
  tr -d '\r' <"$dir/stderr.raw" >"$dir/stderr"
  case $(cat "$dir/stderr") in
    "${3}summa-press: cannot print the result: "?*) ;;
    *) fail "$1: stderr is \"$(cat "$dir/stderr")\", expected the box text \"$3\" and why" ;;
  esac
}

# A Unix socket at $1, when python3 is there to make one.
make_socket() {
  command -v python3 >/dev/null &&
    python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$1"
}

captions="Label1
Label2
Label4
"
sum42="12
30
Сумма=42
"

mkdir "$work/success"
printf '12 30' >"$work/success/zifra.txt"
press success 0 "$sum42" ""
printf '\340=12  \342=30\r\n  \361\363\354\354\340=42' >"$work/otvet.want"
cmp -s "$work/success/otvet.txt" "$work/otvet.want" || fail "success: otvet.txt differs"

mkdir "$work/missing"
press missing 1 "$captions" "File not found.
"
[ ! -e "$work/missing/otvet.txt" ] || fail "missing: otvet.txt was created"

mkdir "$work/malformed"
printf '12abc 30' >"$work/malformed/zifra.txt"
press malformed 1 "$captions" "Invalid numeric input.
"

mkdir "$work/output-directory" "$work/output-directory/otvet.txt"
printf '12 30' >"$work/output-directory/zifra.txt"
press output-directory 1 "$sum42" "File access denied.
"

# Nobody at a FIFO's other end: the input reads as empty at once. A socket
# cannot be opened as a file at all.
mkdir "$work/input-fifo"
mkfifo "$work/input-fifo/zifra.txt"
press input-fifo 0 "0
0
Сумма=0
" "" "timeout 60"

mkdir "$work/output-socket"
printf '12 30' >"$work/output-socket/zifra.txt"
if make_socket "$work/output-socket/otvet.txt"; then
  press output-socket 1 "$sum42" "I/O error 433.
"
else
  echo "output-socket: SKIPPED (no python3 to make a socket)"
fi

# Under Wine a FIFO with no reader takes the bytes and drops them, and the
# file-size limit's signal ends Wine's process: both are the emulator's own
# doing, so these run on the native build only.
if [ -z "$emulator" ]; then
  mkdir "$work/output-fifo"
  printf '12 30' >"$work/output-fifo/zifra.txt"
  mkfifo "$work/output-fifo/otvet.txt"
  press output-fifo 1 "$sum42" "I/O error 433.
" "timeout 60"

  mkdir "$work/size-limit"
  printf '12 30' >"$work/size-limit/zifra.txt"
  press size-limit 1 "$sum42" "I/O error 112.
" size_limited
  [ -f "$work/size-limit/otvet.txt" ] && [ ! -s "$work/size-limit/otvet.txt" ] ||
    fail "size-limit: otvet.txt is not there and empty"
fi

# Its own output failing: exit 2, after a successful press or a failed one.
mkdir "$work/stdout-closed" "$work/stdout-full" "$work/failed-stdout-full"
printf '12 30' >"$work/stdout-closed/zifra.txt"
printf '12 30' >"$work/stdout-full/zifra.txt"
unprinted stdout-closed closed ""
unprinted stdout-full full ""
unprinted failed-stdout-full full "File not found.
"
cmp -s "$work/stdout-full/otvet.txt" "$work/otvet.want" || fail "stdout-full: otvet.txt differs"

[ "$failures" = 0 ] || exit 1
echo "summa-press: all cases pass"
