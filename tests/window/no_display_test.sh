#!/bin/sh
# Without a display the program says so on stderr and exits non-zero, in a
# directory where a press would have worked, and writes nothing.
summa=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" && printf '12 30' > zifra.txt
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$summa" 2> stderr.txt
code=$?
[ "$code" -ne 0 ] || { echo "exit code 0 without a display"; exit 1; }
[ "$code" -lt 128 ] || { echo "killed by signal $((code - 128))"; exit 1; }
grep -q "no display" stderr.txt || { echo "stderr does not say why:"; cat stderr.txt; exit 1; }
[ ! -e otvet.txt ] || { echo "otvet.txt was written"; exit 1; }
