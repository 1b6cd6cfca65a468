# shellcheck shell=bash
# Sourced by the format and tidy checks (scripts/test.sh, scripts/tidy.sh):
# which clang-format and clang-tidy they run. Versions 19 to 22 give the
# same findings, on this tree and on the faults tried (docs/building.md),
# with the checks .clang-tidy switches off for the versions after 19; 19 is
# what Debian 12 and 13 package, 21 and 22 what Debian testing does. The
# lowest of them installed is taken (scripts/install-deps.sh installs one).

# clang_tool NAME: prints the command of the first NAME-19 ... NAME-22
# installed; fails when there is none.
clang_tool() {
  local version
  for version in 19 20 21 22; do
    command -v "$1-$version" >/dev/null && { echo "$1-$version"; return 0; }
  done
  return 1
}
