#!/usr/bin/env bash
# clang-tidy with the checks in .clang-tidy over the project's own sources
# (not the moc and rcc output in the build directories), in parallel; any
# finding fails. Reads the compile commands of builds made before, Linux or
# the mingw-w64 cross build; a file in several is checked once, with the
# first build's flags.
#
# Usage: scripts/tidy.sh [BUILD_DIR...]   (default: build/ci, configured with
#        the ci preset when it is not yet)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# One version of clang-tidy on every release, so that its verdict cannot
# depend on the machine: Debian 12 and 13 both package 19.1.7.
tidy=clang-tidy-19
command -v "$tidy" >/dev/null ||
  { echo "tidy.sh: $tidy missing (bash scripts/install-deps.sh all)" >&2; exit 1; }

builds=("$@")
if [ ${#builds[@]} -eq 0 ]; then
  builds=(build/ci)
  [ -f build/ci/compile_commands.json ] || cmake --preset ci >/dev/null
fi

# clang parses a mingw-w64 build's commands only when told the target and
# given the cross compiler's own include directories (its C++ library), as
# that compiler lists them. Prints one argument a line; none for other builds.
cross_args() {
  local cxx target
  cxx=$(sed -n '0,/^ *"command": "\([^ ]*\) .*/s//\1/p' "$1/compile_commands.json")
  target=$("$cxx" -dumpmachine)
  [[ $target == *-mingw32 ]] || return 0
  echo "--extra-arg=--target=$target"
  "$cxx" -E -x c++ -v - </dev/null 2>&1 |
    sed -n '/^#include <\.\.\.>/,/^End of search list/s/^ \(\/.*\)/--extra-arg=-isystem\1/p'
}

# One line per file: its size, its build directory, the file and that build's
# extra arguments, separated by tabs. The largest files, which take longest,
# start first so that none is left running alone at the end.
declare -A seen
jobs=()
for build in "${builds[@]}"; do
  build=$(realpath "$build")
  extra=$(cross_args "$build" | paste -sd '\t')
  while IFS= read -r file; do
    [[ $file != "$root"/* || $file == "$build"/* || -n ${seen[$file]:-} ]] && continue
    seen[$file]=1
    jobs+=("$(stat -c %s "$file")"$'\t'"$build"$'\t'"$file${extra:+$'\t'$extra}")
  done < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json")
done

# Findings in the project's headers count too; the system's and Qt's do not.
headers="^$(printf '%s' "$root" | sed 's/[][\.*^$+?(){}|]/\\&/g')/(sum|window|tools|tests|bench|fuzz)/"

echo "$tidy: ${#jobs[@]} files"
printf '%s\n' "${jobs[@]}" | sort -rn | cut -f2- |
  xargs -d '\n' -P "$(nproc)" -I '{}' sh -c \
    'tidy=$2 headers=$3; IFS="$(printf "\t")"; set -- $1; build=$1 file=$2; shift 2
     exec "$tidy" -p "$build" --quiet --warnings-as-errors="*" \
       --header-filter="$headers" "$@" "$file"' \
    sh '{}' "$tidy" "$headers" \
    2> >(grep -Ev '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' >&2)
echo "$tidy: no findings"
