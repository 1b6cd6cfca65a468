#!/bin/sh
# fresh_session.sh [NAME=VALUE...] COMMAND [ARGUMENT...]: runs the command
# in a D-Bus session of its own, as a desktop starts a program in its
# session: HOME and the XDG directories are fresh, so that nothing of the
# user's settings is read or changed (the services the session starts on
# demand, such as the accessibility bus and the settings store, use them
# too), messages are in English, and the NAME=VALUE pairs are added to the
# environment. All goes at the end. Exits with the command's status; 77
# (skipped) when dbus-run-session is missing.
command -v dbus-run-session >/dev/null || { echo "no dbus-run-session: skipped"; exit 77; }
. "$(dirname "$0")/teardown.sh"
mkdir -m 700 "$work/run"
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
  XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run" LC_ALL=C.UTF-8
while [ $# -gt 0 ]; do
  case $1 in
    *=*) export "$1"; shift ;;
    *) break ;;
  esac
done
dbus-run-session -- "$@"
