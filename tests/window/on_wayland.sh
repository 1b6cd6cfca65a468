#!/bin/sh
# on_wayland.sh COMPOSITOR SCALE COMMAND [ARGUMENT...]: runs the command as
# a client of a real Wayland compositor of its own, weston, sway or mutter,
# with one output of 1280x900 logical pixels at the given scale. The
# compositor runs on its X11 backend (mutter: nested) inside an Xvfb of the
# output's device size, so that screenshots and input (xdotool) go through
# that X server. sway refuses to run as root: then it runs as nobody, and the
# command still as the caller. mutter gets a D-Bus session bus of its own.
# mutter from version 50 has no nested mode: it runs headless then, with a
# virtual monitor (scale 1 only), and no Xvfb; its screen and input reach
# the command through mutter's remote desktop interface on that bus, which
# streams the screen through PipeWire, whose streams WirePlumber links.
#
# The command sees a Wayland session: WAYLAND_DISPLAY (the socket's full
# path), XDG_SESSION_TYPE=wayland, no DISPLAY and no QT_QPA_PLATFORM, so Qt
# picks its platform as in a desktop session; and SUMMA_COMPOSITOR,
# SUMMA_WAYLAND_SCALE, SUMMA_HOST_DISPLAY (the Xvfb) or, for a headless
# mutter, SUMMA_MUTTER_BUS and SUMMA_PIPEWIRE_SOCKET, and, under sway,
# SWAYSOCK. Stops everything at the end. Exits 77 (skipped) when a program
# it needs is missing or the compositor does not start.
compositor=$1
scale=$2
shift 2
case $compositor in
  weston | sway | mutter) ;;
  *) echo "usage: $0 weston|sway|mutter SCALE COMMAND [ARGUMENT...]" >&2; exit 2 ;;
esac
headless=
needs="Xvfb $compositor"
if [ "$compositor" = mutter ] && command -v mutter >/dev/null &&
  ! mutter --help 2>&1 | grep -q -- --nested; then
  [ "$scale" = 1 ] || { echo "a headless mutter runs at scale 1 only" >&2; exit 2; }
  headless=yes
  needs="mutter pipewire wireplumber gst-launch-1.0"
fi
for program in $needs; do
  command -v "$program" >/dev/null || { echo "no $program: skipped"; exit 77; }
done
here=$(dirname "$0")
. "$here/../support/teardown.sh"
. "$here/../support/wait.sh"

# await PID LOG CODE WHAT CONDITION...: waits for the condition, for ten
# seconds at most, while the process PID lives; else shows its LOG and exits
# with CODE.
await() {
  pid=$1 log=$2 code=$3
  shift 3
  wait_until -p "$pid" 10 "$@" || { cat "$log"; exit "$code"; }
}

# Whether a compositor made its Wayland socket in the runtime directory; it
# is then in $socket.
socket_in() {
  for socket in "$1"/wayland-*; do
    [ -S "$socket" ] && return 0
  done
  return 1
}

# The output's device size. A fractional scale (sway takes one, such as
# 1.5; weston only whole ones) rounds it up.
device() { awk -v n="$1" -v s="$scale" 'BEGIN { d = n * s; print (d == int(d)) ? d : int(d) + 1 }'; }
width=$(device 1280)
height=$(device 900)
if [ -z "$headless" ]; then
  Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$work/display" \
    2>"$work/xvfb.log" &
  xvfb=$!
  stop_at_exit "$xvfb"
  await "$xvfb" "$work/xvfb.log" 1 "Xvfb's display number" test -s "$work/display"
  host=:$(cat "$work/display")
fi

# The compositor's runtime directory, where it makes its sockets.
chmod 711 "$work"
runtime=$work/runtime
mkdir -m 700 "$runtime"
as_compositor=
if [ "$compositor" = sway ] && [ "$(id -u)" -eq 0 ]; then
  chown nobody:nogroup "$runtime"
  as_compositor="setpriv --reuid=nobody --regid=nogroup --clear-groups"
fi

case $compositor in
  weston)
    cat >"$work/weston.ini" <<EOF
[core]
xwayland=false
idle-time=0
[shell]
panel-position=none
background-color=0xff505060
animation=none
close-animation=none
startup-animation=none
[output]
name=X1
mode=1280x900
scale=$scale
EOF
    env -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" DISPLAY="$host" \
      weston --backend=x11-backend.so --use-pixman --socket=wayland-summa \
      --config="$work/weston.ini" >"$work/compositor.log" 2>&1 &
    ;;
  sway)
    cat >"$work/sway.config" <<EOF
xwayland disable
output * mode ${width}x${height} scale $scale
EOF
    chmod 644 "$work/sway.config"
    $as_compositor env -u WAYLAND_DISPLAY HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
      DISPLAY="$host" WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_X11_OUTPUTS=1 \
      sway --config "$work/sway.config" >"$work/compositor.log" 2>&1 &
    ;;
  mutter)
    # Its settings from their defaults, in memory: none of the caller's.
    dbus-daemon --session --nofork --print-address=3 3>"$work/bus" 2>"$work/bus.log" &
    bus=$!
    stop_at_exit "$bus"
    await "$bus" "$work/bus.log" 77 "the session bus's address" test -s "$work/bus"
    if [ -z "$headless" ]; then
      env -u WAYLAND_DISPLAY HOME="$runtime" XDG_RUNTIME_DIR="$runtime" DISPLAY="$host" \
        DBUS_SESSION_BUS_ADDRESS="$(cat "$work/bus")" GSETTINGS_BACKEND=memory \
        MUTTER_DEBUG_DUMMY_MODE_SPECS="${width}x${height}" MUTTER_DEBUG_DUMMY_MONITOR_SCALES="$scale" \
        mutter --wayland --nested --no-x11 --wayland-display=wayland-summa \
        >"$work/compositor.log" 2>&1 &
    else
      # PipeWire's socket in the runtime directory, where mutter looks for it.
      media() {
        env HOME="$runtime" XDG_RUNTIME_DIR="$runtime" DBUS_SESSION_BUS_ADDRESS="$(cat "$work/bus")" \
          "$1" >"$work/$1.log" 2>&1 &
        stop_at_exit $!
      }
      media pipewire
      await $! "$work/pipewire.log" 77 "PipeWire's socket" test -S "$runtime/pipewire-0"
      media wireplumber
      env -u WAYLAND_DISPLAY HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
        DBUS_SESSION_BUS_ADDRESS="$(cat "$work/bus")" GSETTINGS_BACKEND=memory \
        mutter --wayland --headless --no-x11 --virtual-monitor 1280x900 \
        --wayland-display=wayland-summa >"$work/compositor.log" 2>&1 &
    fi
    ;;
esac
wayland=$!
stop_at_exit "$wayland"
await "$wayland" "$work/compositor.log" 77 "$compositor's Wayland socket" socket_in "$runtime"
if [ "$compositor" = sway ]; then
  await "$wayland" "$work/compositor.log" 77 "sway's IPC socket" \
    sh -c 'test -S "$1"/sway-ipc.*.sock' - "$runtime"
  for SWAYSOCK in "$runtime"/sway-ipc.*.sock; do :; done
  export SWAYSOCK
fi

# Where the command sees the screen and gives input.
if [ -n "$headless" ]; then
  SUMMA_MUTTER_BUS=$(cat "$work/bus") SUMMA_PIPEWIRE_SOCKET=$runtime/pipewire-0
  export SUMMA_MUTTER_BUS SUMMA_PIPEWIRE_SOCKET
  unset SUMMA_HOST_DISPLAY
else
  SUMMA_HOST_DISPLAY=$host
  export SUMMA_HOST_DISPLAY
fi
# The client's own runtime directory, as a session gives each user.
mkdir -m 700 "$work/client"
env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland \
  XDG_RUNTIME_DIR="$work/client" SUMMA_COMPOSITOR="$compositor" SUMMA_WAYLAND_SCALE="$scale" "$@"
