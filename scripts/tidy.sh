#!/usr/bin/env bash
# clang-tidy with the checks in .clang-tidy over the project's own sources
# (not the moc and rcc output in the build directories), in parallel; any
# finding fails. Reads the compile commands of Linux builds made before; a
# file in several is checked once, with the first build's flags.
#
# Usage: scripts/tidy.sh [BUILD_DIR...]   (default: build/ci, configured with
#        the ci preset when it is not yet)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

builds=("$@")
if [ ${#builds[@]} -eq 0 ]; then
  builds=(build/ci)
  [ -f build/ci/compile_commands.json ] || cmake --preset ci >/dev/null
fi

# One line per file: its build directory, a tab, the file.
declare -A seen
jobs=()
for build in "${builds[@]}"; do
  build=$(realpath "$build")
  while IFS= read -r file; do
    [[ $file == "$build"/* || -n ${seen[$file]:-} ]] && continue
    seen[$file]=1
    jobs+=("$build"$'\t'"$file")
  done < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json")
done

# Findings in the project's headers count too; the system's and Qt's do not.
headers="^$(printf '%s' "$root" | sed 's/[][\.*^$+?(){}|]/\\&/g')/(sum|window|tools|tests|bench|fuzz)/"

echo "clang-tidy: ${#jobs[@]} files"
printf '%s\n' "${jobs[@]}" |
  xargs -d '\n' -P "$(nproc)" -I '{}' sh -c \
    'headers=$2; IFS="$(printf "\t")"; set -- $1
     exec clang-tidy -p "$1" --quiet --warnings-as-errors="*" --header-filter="$headers" "$2"' \
    sh '{}' "$headers" \
    2> >(grep -Ev '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' >&2)
echo "clang-tidy: no findings"
