#!/bin/sh
# with_orca.sh COMMAND [ARGUMENT...]: runs the command with the Orca screen
# reader listening, on the display and in the accessibility session it is
# given (on_screen.sh, with_accessibility.sh), with speech-dispatcher
# speaking into its dummy module. ORCA_LOG, given to the command, is Orca's
# debug log, where what Orca says appears at once as "SPEECH OUTPUT: 'TEXT'"
# lines. (Orca writes the log through a buffered Python file, which gives
# each line up at once only to a terminal; so Orca gets a terminal, which
# script(1) records into the log.)
# Exits with the command's status; 77 (skipped) when a program is missing or
# Orca cannot start here.
for program in speech-dispatcher orca script; do
  command -v "$program" >/dev/null || { echo "no $program: skipped"; exit 77; }
done
. "$(dirname "$0")/../support/wait.sh"
work=$(mktemp -d)
ORCA_LOG=$work/orca.log
export ORCA_LOG
speech=
recorder=
# Orca is stopped by its own id, without its orderly shutdown: that takes
# two seconds, to put back what goes with this display and session anyway.
# script(1), its parent, reaps it at once; Orca refuses to start while any
# process of the user is named orca, so none may linger.
stop() {
  [ -s "$work/orca.pid" ] && kill -KILL "$(cat "$work/orca.pid")" 2>/dev/null
  [ -z "$recorder" ] || wait "$recorder"
  [ -z "$speech" ] || kill "$speech" 2>/dev/null
  wait
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 1' INT TERM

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
wait_until -p "$speech" 10 "speech-dispatcher's socket" \
  test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
  { cat "$work/speechd.out"; echo "speech-dispatcher did not start"; exit 1; }

# Orca listens once its registry runs: twenty seconds at most. It gives up
# at once where it cannot run, as when another Orca of the user (the user's
# own screen reader) is running.
script --quiet --flush --return \
  --command "echo \$\$ >'$work/orca.pid'; exec orca --debug-file=/dev/tty" "$ORCA_LOG" \
  </dev/null >/dev/null 2>&1 &
recorder=$!
orca_ready() { grep -aqF "ORCA: Starting registry" "$ORCA_LOG" 2>/dev/null; }
wait_until -p "$recorder" 20 "Orca's registry" orca_ready
case $? in
  1) tail -n 20 "$ORCA_LOG"; echo "Orca did not get ready"; exit 1 ;;
  2) tail -n 5 "$ORCA_LOG"; echo "Orca cannot start here: skipped"; exit 77 ;;
esac

"$@"
