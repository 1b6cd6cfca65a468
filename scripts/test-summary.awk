# The summary of a run of scripts/test.sh and its skip rule, from the logs of
# the steps it ran: each step not run and each skipped test, then one line
# "tests: N passed, N failed, N skipped". A step or test that did not run is
# "by design" when the list names it; under ci=true anything else that did
# not run fails, and its step with it ("failed-step STEP", one line each,
# for the caller).
#
# Usage: awk -v ci=true|"" -v release=CODENAME -f scripts/test-summary.awk \
#            tests/skipped_by_design.txt build/logs/STEP.log...
#
# The list (the first file): "STEP TEST WHY" for a test of STEP that skips
# itself everywhere, "RELEASE:STEP TEST WHY" for one that skips on that
# release only, "RELEASE:STEP - WHY" for a step that cannot run there.
# A step's log is its whole output, or the one line "not run: WHY" that
# scripts/test.sh writes for a step it could not start. CTest lists the
# tests it skipped under "The following tests did not run:" and counts them
# as passed. The last CTest report in a log is the step's own: a failed
# test's output may hold the report of a CTest run inside it, which the
# step's report then replaces.

function add_step(  i, key) {
  if (not_run != "") {
    key = step " -"
    if (key in reason) {
      printf "not run    %s on %s (by design: %s)\n", step, release, reason[key]
    } else if (ci == "true") {
      printf "not run    %s on %s: a failure under CI=true (%s)\n", step, release, not_run
      print "failed-step " step
    } else {
      printf "not run    %s (%s)\n", step, not_run
    }
    return
  }
  failed += step_failed; all += step_all
  for (i = 1; i <= step_skipped; i++) {
    key = step " " skip[i]; skipped++
    if (key in reason) {
      printf "skipped    %s (by design: %s)\n", key, reason[key]
    } else if (ci == "true") {
      printf "skipped    %s: a failure under CI=true\n", key
      print "failed-step " step
      bad++
    } else {
      printf "skipped    %s\n", key
    }
  }
}

FILENAME == ARGV[1] {
  if (NF < 3 || $1 ~ /^#/) next
  where = $1
  if (where ~ /:/) {
    if (substr(where, 1, index(where, ":") - 1) != release) next
    where = substr(where, index(where, ":") + 1)
  }
  why = $0; sub(/^[^ ]+ +[^ ]+ +/, "", why)
  reason[where " " $2] = why
  next
}

FNR == 1 {
  if (step != "") add_step()
  step = FILENAME; sub(/.*\//, "", step); sub(/\.log$/, "", step)
  step_failed = step_all = step_skipped = listing = 0
  not_run = ""
  if (/^not run: /) { not_run = substr($0, 10); nextfile }
}

/^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+$/ {
  step_failed = $4; step_all = $NF; step_skipped = 0
}
/^The following tests did not run:$/ { listing = 1; next }
listing && /^\t *[0-9]+ - .* \([A-Za-z]+\)$/ {
  name = $0; sub(/^\t *[0-9]+ - /, "", name); sub(/ \([A-Za-z]+\)$/, "", name)
  skip[++step_skipped] = name
  next
}
{ listing = 0 }

END {
  if (step != "") add_step()
  printf "tests: %d passed, %d failed, %d skipped\n",
         all - failed - skipped, failed + bad, skipped - bad
}
