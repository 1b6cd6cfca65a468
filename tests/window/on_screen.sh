#!/bin/sh
# on_screen.sh DPI COMMAND [ARGUMENT...]: runs the command on a real X server
# of its own (Xvfb) with a window manager (openbox), the font DPI set with
# xrdb before anything starts, as desktops set it; SUMMA_SCREEN_DPI tells the
# command the DPI, and Qt uses its X11 platform. Stops both at the end.
# Exits 77 (skipped) when one of the three programs is missing.
dpi=$1
shift
for program in Xvfb openbox xrdb; do
  command -v "$program" >/dev/null || { echo "no $program: skipped"; exit 77; }
done
work=$(mktemp -d)
server=
manager=
stop() {
  [ -z "$manager" ] || kill "$manager" 2>/dev/null
  [ -z "$server" ] || kill "$server" 2>/dev/null
  wait
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 1' INT TERM

# wait_for FILE PID LOG: until FILE is there and not empty, for ten seconds at
# most, while the process PID lives; else shows its LOG and fails.
wait_for() {
  tries=0
  until [ -s "$1" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] && kill -0 "$2" 2>/dev/null || { cat "$3"; exit 1; }
    sleep 0.1
  done
}

# The server prints its display number once it takes connections. Without
# -noreset it would drop the resources when xrdb, its first client, leaves.
Xvfb -displayfd 3 -screen 0 2560x2048x24 -noreset -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
wait_for "$work/display" "$server" "$work/xvfb.log"
DISPLAY=:$(cat "$work/display")
export DISPLAY

echo "Xft.dpi: $dpi" | xrdb -merge || exit 1
openbox --startup "sh -c 'echo up >$work/managed'" >"$work/openbox.log" 2>&1 &
manager=$!
wait_for "$work/managed" "$manager" "$work/openbox.log"

SUMMA_SCREEN_DPI=$dpi QT_QPA_PLATFORM=xcb "$@"
