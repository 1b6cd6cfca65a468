# teardown.sh, sourced by the session scripts: the one way they end what
# they start. Sourcing it makes the script's work directory, $work, and sets
# the traps: at any exit the steps given to at_exit run, the last given
# first, so that a program goes before the server or bus it was started on;
# then the script waits for every child it started and removes $work. An
# interrupt or a termination exits with 1, through the same steps.
#
# at_exit COMMAND: adds the command (a line of shell, run in this shell at
# exit, its errors unheard) to the steps.
# stop_at_exit PID: adds a step that ends process PID with SIGTERM.
work=$(mktemp -d) || exit 1
teardown_steps=

at_exit() {
  teardown_steps="$1
$teardown_steps"
}

stop_at_exit() {
  at_exit "kill $1"
}

teardown() {
  eval "$teardown_steps" 2>/dev/null
  wait
  rm -rf "$work"
}
trap teardown EXIT
trap 'exit 1' INT TERM
