# wait.sh, sourced by the session scripts: the one way they wait for a state
# of the programs they drive, bounded in time and saying what it waited for
# when it gives up.
#
# wait_until [-p PID] SECONDS WHAT COMMAND [ARGUMENT...]: runs the command
# every tenth of a second until it succeeds, and returns 0 then. Gives up
# after SECONDS of the wall clock (status 1) or, with -p, as soon as the
# process PID has ended (status 2), and says so on standard error, naming
# WHAT. The command runs in this shell, so it may set variables for the
# caller. The clock is the system's uptime: a command that takes long
# counts, the number of tries does not.
wait_until() {
  wait_pid=
  if [ "$1" = -p ]; then
    wait_pid=$2
    shift 2
  fi
  wait_seconds=$1 wait_what=$2
  shift 2
  wait_end=$(($(wait_uptime) + wait_seconds * 100))
  until "$@"; do
    if [ -n "$wait_pid" ] && ! kill -0 "$wait_pid" 2>/dev/null; then
      echo "gave up waiting for $wait_what: process $wait_pid ended" >&2
      return 2
    fi
    if [ "$(wait_uptime)" -ge "$wait_end" ]; then
      echo "gave up waiting for $wait_what after $wait_seconds s" >&2
      return 1
    fi
    sleep 0.1
  done
}

# The time since the system started, in hundredths of a second.
wait_uptime() {
  read -r wait_up _ </proc/uptime
  wait_up=${wait_up%.*}${wait_up#*.}
  echo "${wait_up#"${wait_up%%[1-9]*}"}"  # no leading zero: not octal
}
