#!/bin/sh
# on_screen.sh [-m MANAGER] [-1] DPI COMMAND [ARGUMENT...]: runs the command
# on a real X server of its own (Xvfb) with a window manager, the font DPI set
# with xrdb before anything starts, as desktops set it; SUMMA_SCREEN_DPI tells
# the command the DPI, and Qt uses its X11 platform. Stops all at the end.
#   -m MANAGER  openbox (the default), fluxbox or kwin_x11
#   -1          the server, the window manager and the command share the one
#               processor this script started on, so that they take turns as
#               on a busy machine
# Exits 77 (skipped) when a program it needs is missing or the window manager
# does not start.
manager_name=openbox
one_processor=
while getopts m:1 option; do
  case $option in
    m) manager_name=$OPTARG ;;
    1) one_processor=yes ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
dpi=$1
shift
case $manager_name in
  openbox | fluxbox) needs="$manager_name" ;;
  kwin_x11) needs="kwin_x11 dbus-run-session dbus-update-activation-environment" ;;
  *) echo "unknown window manager $manager_name" >&2; exit 2 ;;
esac
for program in Xvfb xrdb xprop $needs; do
  command -v "$program" >/dev/null || { echo "no $program: skipped"; exit 77; }
done
if [ -n "$one_processor" ]; then
  taskset -p -c "$(cut -d' ' -f39 /proc/$$/stat)" $$ >/dev/null || exit 1
fi
here=$(dirname "$0")
. "$here/../support/teardown.sh"
. "$here/../support/wait.sh"

# Whether a window manager has taken the screen: it names itself on the root
# window then.
manager_named() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# The server prints its display number once it takes connections. Without
# -noreset it would drop the resources when xrdb, its first client, leaves.
Xvfb -displayfd 3 -screen 0 2560x2048x24 -noreset -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
stop_at_exit "$server"
wait_until -p "$server" 20 "Xvfb's display number" test -s "$work/display" ||
  { cat "$work/xvfb.log"; exit 1; }
DISPLAY=:$(cat "$work/display")
export DISPLAY

echo "Xft.dpi: $dpi" | xrdb -nocpp -merge || exit 1
# The window manager keeps its settings in a home of its own, and kwin_x11
# needs a runtime directory and its D-Bus session to know the display (or
# its global shortcuts abort it).
mkdir -m 700 "$work/home" "$work/runtime"
case $manager_name in
  openbox | fluxbox)
    HOME=$work/home "$manager_name" >"$work/manager.log" 2>&1 &
    ;;
  kwin_x11)
    HOME=$work/home XDG_RUNTIME_DIR=$work/runtime dbus-run-session -- sh -c \
      'echo $$ >"$1" && dbus-update-activation-environment DISPLAY HOME XDG_RUNTIME_DIR &&
       exec kwin_x11' sh "$work/manager.pid" >"$work/manager.log" 2>&1 &
    ;;
esac
manager=$!
# A window manager ends by itself once its server has gone; fluxbox may hang
# on a signal instead. kwin_x11 takes seconds that way, but ends at once when
# asked, and its D-Bus session with it: it goes first.
at_exit 'if [ -s "$work/manager.pid" ]; then kill "$(cat "$work/manager.pid")"; wait "$manager"; fi'
# One that ended before it took the screen is one that cannot run here.
wait_until -p "$manager" 20 "$manager_name to take the screen" manager_named
case $? in
  1) cat "$work/manager.log"; exit 1 ;;
  2) cat "$work/manager.log"; echo "$manager_name did not start: skipped"; exit 77 ;;
esac

SUMMA_SCREEN_DPI=$dpi QT_QPA_PLATFORM=xcb "$@"
