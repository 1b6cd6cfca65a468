#!/bin/sh
# with_orca.sh COMMAND [ARGUMENT...]: runs the command with the Orca screen
# reader listening, on the display and in the accessibility session it is
# given (on_screen.sh, with_accessibility.sh), with speech-dispatcher
# speaking into its dummy module. ORCA_LOG, given to the command, is Orca's
# debug log, where what Orca says appears at once as "SPEECH OUTPUT: 'TEXT'"
# lines. (Orca writes the log through a buffered Python file, which gives
# each line up at once only to a terminal; so Orca gets a terminal, which
# script(1) records into the log.)
# Orca refuses to start while any other process of its user is named orca,
# anywhere on the machine (the user's own screen reader, another copy of
# this test): it runs in a process namespace of its own, which holds it
# alone (unshare(1); for a user other than root, inside a user namespace
# that maps the user to itself). The speech server is this test's own, on
# the session's runtime directory, and no address from outside points Orca
# elsewhere.
# Exits with the command's status; 77 (skipped) when a program is missing;
# 1 when Orca is there but does not start.
for program in speech-dispatcher orca script unshare; do
  command -v "$program" >/dev/null || { echo "no $program: skipped"; exit 77; }
done
here=$(dirname "$0")
. "$here/../support/teardown.sh"
. "$here/../support/wait.sh"
ORCA_LOG=$work/orca.log
export ORCA_LOG
unset SPEECHD_ADDRESS

# The speech server, on its default socket in XDG_RUNTIME_DIR, where Orca
# looks for it; without one there, Orca would start one of its own.
cat >"$work/speechd.conf" <<EOF
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
AudioALSADevice "null"
EOF
speech-dispatcher --run-single --timeout 0 --config-dir "$work" --log-dir "$work" \
  >"$work/speechd.out" 2>&1 &
speech=$!
stop_at_exit "$speech"
wait_until -p "$speech" 10 "speech-dispatcher's socket" \
  test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
  { cat "$work/speechd.out"; echo "speech-dispatcher did not start"; exit 1; }

# Orca listens once its event loop runs, which it logs as "Starting registry"
# (Orca 43) or "Starting Atspi main event loop" (Orca 48): twenty seconds at
# most. Its namespace sees a /proc of its own; the mounts' propagation stays
# as it is (a chroot's root, no mount point, has none to change), and
# unshare(1) makes that /proc alone private before it mounts it.
namespace="unshare --pid --fork --mount-proc --propagation unchanged --kill-child"
[ "$(id -u)" = 0 ] || namespace="$namespace --user --map-user=$(id -u) --map-group=$(id -g)"
script --quiet --flush --return \
  --command "echo \$\$ >'$work/orca.pid'; exec $namespace orca --debug-file=/dev/tty" \
  "$ORCA_LOG" </dev/null >/dev/null 2>&1 &
recorder=$!
# Orca is stopped without its orderly shutdown: that takes two seconds, to
# put back what goes with this display and session anyway. Killing the
# unshare(1) that started it ends its namespace, Orca with it; script(1),
# their parent, reaps them at once.
at_exit '[ -s "$work/orca.pid" ] && kill -KILL "$(cat "$work/orca.pid")"; wait "$recorder"'
orca_ready() { grep -aqE "ORCA: Starting (registry|Atspi main event loop)" "$ORCA_LOG" 2>/dev/null; }
wait_until -p "$recorder" 20 "Orca's event loop" orca_ready
case $? in
  1) tail -n 20 "$ORCA_LOG"; echo "Orca did not get ready"; exit 1 ;;
  2) tail -n 5 "$ORCA_LOG"; echo "Orca did not start"; exit 1 ;;
esac

"$@"
