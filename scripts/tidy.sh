#!/usr/bin/env bash
# clang-tidy with the checks in .clang-tidy over the project's own sources
# (not the moc and rcc output in the build directories), in parallel; any
# finding fails. Reads the compile commands of builds made before, Linux or
# the mingw-w64 cross build; a file in several is checked once, with the
# first build's flags.
#
# Usage: scripts/tidy.sh [BUILD_DIR...]   (default: build/ci; a build/PRESET
#        not configured yet is configured with that preset first)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# One of the versions whose verdict is the same (scripts/clang-tools.sh).
. scripts/clang-tools.sh
tidy=$(clang_tool clang-tidy) ||
  { echo "tidy.sh: no clang-tidy 19 to 22 (bash scripts/install-deps.sh all)" >&2; exit 1; }

builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(build/ci)
for build in "${builds[@]}"; do
  [ -f "$build/compile_commands.json" ] || cmake --preset "$(basename "$build")" >/dev/null
done

# A flag of GCC's that clang does not know (the Windows build's
# -fno-declone-ctor-dtor, from GCC 16 on) would stop it: clang-tidy reads
# each build's compile commands from a copy without it.
copies=$(mktemp -d)
trap 'rm -rf "$copies"' EXIT
commands_dir() {
  local copy
  copy=$(mktemp -d "$copies/XXXXXX")
  sed 's/ -fno-declone-ctor-dtor\b//g' "$1/compile_commands.json" >"$copy/compile_commands.json"
  echo "$copy"
}

# clang parses a mingw-w64 build's commands only when told the target and
# given the cross compiler's include directories (its C++ library and the
# Windows headers), as that compiler lists them; not GCC's own headers
# (lib/gcc/TARGET/VERSION/include and include-fixed), whose intrinsics call
# GCC's builtins, some of which clang 21 lacks: clang brings its
# own. Prints one argument a line; none for other builds.
cross_args() {
  local cxx target
  cxx=$(sed -n '0,/^ *"command": "\([^ ]*\) .*/s//\1/p' "$1/compile_commands.json")
  target=$("$cxx" -dumpmachine)
  [[ $target == *-mingw32 ]] || return 0
  echo "--extra-arg=--target=$target"
  "$cxx" -E -x c++ -v - </dev/null 2>&1 |
    sed -n '/^#include <\.\.\.>/,/^End of search list/s/^ \(\/.*\)/\1/p' |
    grep -Ev '/lib/gcc/[^/]+/[^/]+/include(-fixed)?$' | sed 's/^/--extra-arg=-isystem/'
}

# One line per file: its size, the folder of its compile commands, the file
# and that build's extra arguments, separated by tabs. The largest files,
# which take longest, start first so that none is left running alone at the
# end.
declare -A seen
jobs=()
for build in "${builds[@]}"; do
  build=$(realpath "$build")
  commands=$(commands_dir "$build")
  extra=$(cross_args "$commands" | paste -sd '\t')
  while IFS= read -r file; do
    [[ $file != "$root"/* || $file == "$build"/* || -n ${seen[$file]:-} ]] && continue
    seen[$file]=1
    jobs+=("$(stat -c %s "$file")"$'\t'"$commands"$'\t'"$file${extra:+$'\t'$extra}")
  done < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json")
done

# Findings in the project's headers count too; the system's and Qt's do not.
headers="^$(printf '%s' "$root" | sed 's/[][\.*^$+?(){}|]/\\&/g')/(sum|window|tools|tests|bench|fuzz)/"

echo "$tidy: ${#jobs[@]} files"
printf '%s\n' "${jobs[@]}" | sort -rn | cut -f2- |
  xargs -d '\n' -P "$(nproc)" -I '{}' sh -c \
    'tidy=$2 headers=$3; IFS="$(printf "\t")"; set -- $1; commands=$1 file=$2; shift 2
     exec "$tidy" -p "$commands" --quiet --warnings-as-errors="*" \
       --header-filter="$headers" "$@" "$file"' \
    sh '{}' "$tidy" "$headers" \
    2> >(grep -Ev '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' >&2)
echo "$tidy: no findings"
