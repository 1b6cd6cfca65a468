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

# The server prints its display number once it takes connections. Without
# -noreset it would drop the resources when xrdb, its first client, leaves.
Xvfb -displayfd 3 -screen 0 2560x2048x24 -noreset -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
tries=0
until [ -s "$work/display" ]; do
  tries=$((tries + 1))
  [ "$tries" -le 100 ] && kill -0 "$server" 2>/dev/null || { cat "$work/xvfb.log"; exit 1; }
  sleep 0.1
done
DISPLAY=:$(cat "$work/display")
export DISPLAY

echo "Xft.dpi: $dpi" | xrdb -merge || exit 1
openbox --startup "touch $work/managed" >"$work/openbox.log" 2>&1 &
manager=$!
tries=0
until [ -e "$work/managed" ]; do
  tries=$((tries + 1))
  [ "$tries" -le 100 ] && kill -0 "$manager" 2>/dev/null || { cat "$work/openbox.log"; exit 1; }
  sleep 0.1
done

SUMMA_SCREEN_DPI=$dpi QT_QPA_PLATFORM=xcb "$@"
