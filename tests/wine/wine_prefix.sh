#!/bin/sh
# The Wine prefix the tests of the Windows build share: "start" makes it
# afresh in $WINEPREFIX, headless (Wine's null graphics driver, no X server),
# and leaves its server, helpers and desktop running; "restart" ends them and
# starts them again in the same prefix, as signing out and in would, so that
# settings read once per session (the screens' density) take effect; "stop"
# ends them and removes the prefix.
#
# Usage: WINEPREFIX=DIR wine_prefix.sh start|restart|stop
#
# Wine's server, its helper processes and its desktop outlive the program
# that starts them and keep that program's output open, so whoever waits for
# the output (CTest) would wait for them too. Here they are started with
# their output going nowhere, and every later program finds them running.
set -eu
: "${WINEPREFIX:?WINEPREFIX names the prefix}"
export WINEARCH="${WINEARCH:-win32}" WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml,winemenubuilder.exe=d}"

quiet() { "$@" </dev/null >/dev/null 2>&1; }

stop() {
  [ -d "$WINEPREFIX" ] || return 0
  quiet wineserver -k || true
  quiet wineserver -w || true
}

# The server, the prefix's start-up and the desktop. The desktop takes the
# graphics driver when it starts, and Wine 10's desktop the screens' density
# too (a program's own system density is read when that program starts).
#
# The desktop starts with the first window program and lingers for a second
# after the last one ends. rundll32 starts it and ends; notepad (nothing to
# see with the null driver) keeps it up until the server stops. Started
# directly, not through quiet(): the shell keeps copies of the redirected
# descriptors while a function runs, and a background one would hold the
# caller's output for as long as notepad runs.
boot() {
  quiet wineserver -p
  quiet wine wineboot
}
session() {
  boot
  wine notepad </dev/null >/dev/null 2>&1 &
  quiet wine rundll32
}

case "${1:-}" in
  start)
    stop
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    boot
    # Set the null driver, then start Wine again.
    quiet wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
    stop
    session
    ;;
  restart)
    stop
    session
    ;;
  stop)
    stop
    rm -rf "$WINEPREFIX"
    ;;
  *)
    echo "usage: WINEPREFIX=DIR $0 start|restart|stop" >&2
    exit 2
    ;;
esac
