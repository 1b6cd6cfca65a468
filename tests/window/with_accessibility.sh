#!/bin/sh
# with_accessibility.sh COMMAND [ARGUMENT...]: runs the command in a D-Bus
# session of its own whose accessibility bus is up and switched on, as a
# desktop's is while a screen reader runs: a Qt program started in it has
# its accessibility active, as it has for a blind user. HOME and the XDG
# directories are fresh, so that nothing of the user's settings is read or
# changed (the bus keeps the switch in the desktop's settings); all goes at
# the end. The accessibility bus is the session's own: an address given from
# outside, as a desktop gives one, would lead to the machine's. Exits with
# the command's status; 77 (skipped) when dbus-run-session or dbus-send is
# missing.
for program in dbus-run-session dbus-send; do
  command -v "$program" >/dev/null || { echo "no $program: skipped"; exit 77; }
done

if [ "$1" != --in-session ]; then
  unset AT_SPI_BUS_ADDRESS
  work=$(mktemp -d)
  mkdir -m 700 "$work/run"
  # Given to the session itself, so that the services it starts on demand
  # (the accessibility bus, the settings store) use them too. English
  # messages, whatever the machine's language.
  HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache \
    XDG_RUNTIME_DIR=$work/run LC_ALL=C.UTF-8 \
    dbus-run-session -- sh "$0" --in-session "$@"
  status=$?
  rm -rf "$work"
  exit $status
fi
shift

# Starts the accessibility bus and switches it on, as a screen reader does.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
  variant:boolean:true >/dev/null || exit 1
"$@"
