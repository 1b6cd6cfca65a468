# shellcheck shell=bash
# Sourced by the checks that build the source release: git is out of reach
# while they build, as where a release is built with no checkout at all.
#
# without_git DIR TREE: from now on a stand-in in DIR, first in PATH, records
# every call of git and fails it; a git found some other way finds no
# repository around TREE either.
without_git() {
  mkdir -p "$1"
  git_calls=$1/calls
  : >"$git_calls"
  printf '#!/bin/sh\necho "git $*" >>"%s"\nexit 1\n' "$git_calls" >"$1/git"
  chmod +x "$1/git"
  export PATH="$1:$PATH"
  export GIT_CEILING_DIRECTORIES
  GIT_CEILING_DIRECTORIES=$(dirname "$2")
}

# no_git_calls: true when nothing called git; otherwise names the calls.
no_git_calls() {
  [ -s "$git_calls" ] || return 0
  echo "FAIL: building the source release called git:"
  sed 's/^/  /' "$git_calls"
  return 1
}
