#!/bin/sh
# wayland_close_test.sh CLOSES SUMMA: under sway (on_wayland.sh), starts the
# program CLOSES times, one after the other, closes its form through sway's
# IPC as soon as it is on screen, and counts the runs that have not ended
# with exit code 0 ten seconds later: a hang at the end. The program, the
# compositor and a busy loop of low priority share one processor, as on a
# loaded machine, where the program's threads take turns slowly and a
# teardown that waits for another thread shows.
# Exits 77 (skipped) when swaymsg is missing.
closes=$1
summa=$2
command -v swaymsg >/dev/null || { echo "no swaymsg: skipped"; exit 77; }
cpu=$(cut -d' ' -f39 /proc/$$/stat)
work=$(mktemp -d)
running=
load=
trap 'kill -9 $running 2>/dev/null; kill $load 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM
. "$(dirname "$0")/../support/wait.sh"
taskset -c "$cpu" nice -n 10 sh -c 'while :; do :; done' &
load=$!
# This session's sway too (its IPC socket is named with its process id).
sway=$(echo "$SWAYSOCK" | sed 's/.*\.\([0-9]*\)\.sock$/\1/')
taskset -a -p -c "$cpu" "$sway" >/dev/null || exit 1

# Whether sway shows the program's form; whether the program has ended.
form_mapped() { swaymsg -t get_tree 2>/dev/null | grep -q '"app_id": "summa"'; }
ended() { ! kill -0 "$running" 2>/dev/null; }

hangs=0
failures=0
run=0
while [ "$run" -lt "$closes" ]; do
  run=$((run + 1))
  (cd "$work" && exec taskset -c "$cpu" "$summa") &
  running=$!
  wait_until -p "$running" 30 "run $run's form" form_mapped
  swaymsg -q '[app_id=summa] kill' 2>/dev/null
  wait_until 10 "run $run to end" ended 2>/dev/null
  if kill -0 "$running" 2>/dev/null; then
    hangs=$((hangs + 1))
    echo "run $run: still running 10 s after the close"
    kill -9 "$running"
    wait "$running" 2>/dev/null
  elif wait "$running"; then
    :
  else
    failures=$((failures + 1))
    echo "run $run: exit code $?"
  fi
  running=
done
echo "$closes closes: $hangs hangs, $failures other failures"
[ "$hangs" -eq 0 ] && [ "$failures" -eq 0 ]
