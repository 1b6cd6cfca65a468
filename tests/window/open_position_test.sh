#!/bin/sh
# open_position_test.sh STARTS SUMMA: starts the program STARTS times, one
# after the other, on the display it is given, and checks every time that its
# frame opens at 192,113 with the outer size 870x640 scaled by
# SUMMA_SCREEN_DPI / 96, as the form is designed. The frame is read from
# outside, as the window manager placed it: the client window's place and
# size less the frame the manager reports around it (_NET_FRAME_EXTENTS),
# once the program has fitted its outer size (ten seconds at most).
# A busy loop of low priority runs all along: on the processor the program
# shares with the server and the window manager (on_screen.sh -1), every
# hand-over between them then waits a little, as on a loaded machine, and
# their messages cross in more orders than on an idle one.
# Exits 77 (skipped) when a program it needs is missing.
starts=$1
summa=$2
dpi=${SUMMA_SCREEN_DPI:?SUMMA_SCREEN_DPI is not set}
for program in xdotool xprop xwininfo; do
  command -v "$program" >/dev/null || { echo "no $program: skipped"; exit 77; }
done
. "$(dirname "$0")/../support/wait.sh"
position=192,113
size=$(((870 * dpi + 48) / 96))x$(((640 * dpi + 48) / 96))

work=$(mktemp -d)
running=
load=
trap 'kill $running $load 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM
nice -n 10 sh -c 'while :; do :; done' &
load=$!
# A session's runtime directory, which Qt warns about at every start when
# there is none.
XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}
export XDG_RUNTIME_DIR

# frame WINDOW: the frame's place and size, as "X,Y WIDTHxHEIGHT"; fails
# while the window manager has not reported the frame.
frame() {
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p')
  [ -n "$extents" ] || return 1
  xwininfo -id "$1" 2>/dev/null | awk -v extents="$extents" '
    BEGIN { split(extents, e, ", ") }  # left, right, top, bottom
    /Absolute upper-left X:/ { x = $NF }
    /Absolute upper-left Y:/ { y = $NF }
    /Width:/ { width = $NF }
    /Height:/ { height = $NF }
    END { printf "%d,%d %dx%d\n", x - e[1], y - e[3], width + e[1] + e[2], height + e[3] + e[4] }'
}

# fitted: whether the program's window is found and its frame has the size
# it is fitted to; the window is then in $window and its frame in $seen.
fitted() {
  [ -n "$window" ] || window=$(xdotool search --pid "$running" --name '^Form1$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && seen=$(frame "$window") || return 1
  case $seen in *" $size") return 0 ;; esac
  return 1
}

failed=0
start=0
while [ "$start" -lt "$starts" ]; do
  start=$((start + 1))
  (cd "$work" && exec "$summa") &
  running=$!
  window=
  seen=
  wait_until -p "$running" 10 "start $start to fit its frame" fitted
  if [ "$seen" != "$position $size" ]; then
    failed=$((failed + 1))
    echo "start $start: the frame at ${seen:-no frame}, not $position $size"
    # What the program asked for last.
    [ -z "$window" ] || xprop -id "$window" WM_NORMAL_HINTS |
      sed -n 's/^[[:space:]]*\(.*\(location\|gravity\).*\)/  \1/p'
  fi
  kill "$running"
  wait "$running" 2>/dev/null
  running=
done
echo "$((starts - failed)) of $starts starts: the frame at $position $size"
[ "$failed" -eq 0 ]
