#!/bin/sh
# with_accessibility.sh COMMAND [ARGUMENT...]: runs the command in a D-Bus
# session of its own whose accessibility bus is up and switched on, as a
# desktop's is while a screen reader runs: a Qt program started in it has
# its accessibility active, as it has for a blind user. The session is a
# fresh one (tests/support/fresh_session.sh), so that the switch, which the
# bus keeps in the desktop's settings, goes with it. The accessibility bus is
# the session's own: an address given from outside, as a desktop gives one,
# would lead to the machine's. Exits with the command's status; 77
# (skipped) when dbus-run-session or dbus-send is missing.
for program in dbus-run-session dbus-send; do
  command -v "$program" >/dev/null || { echo "no $program: skipped"; exit 77; }
done

if [ "$1" != --in-session ]; then
  unset AT_SPI_BUS_ADDRESS
  exec sh "$(dirname "$0")/../support/fresh_session.sh" sh "$0" --in-session "$@"
fi
shift

# Starts the accessibility bus and switches it on, as a screen reader does.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
  variant:boolean:true >/dev/null || exit 1
"$@"
