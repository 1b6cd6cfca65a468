#!/usr/bin/env bash
# Builds summa and opens its window, on Debian 12 with a display. Installs
# what building needs when it is missing (apt-get, as root or through sudo),
# configures and builds with the preset "default", and starts the program in
# build/default/workdir, which holds a copy of sample/zifra.txt. A press
# writes otvet.txt there.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "summa needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  echo "Run this in a graphical session, or under a virtual X server: xvfb-run $0" >&2
  exit 1
fi

# Configuring the tree also finds the test and benchmark libraries.
packages=(g++ cmake make qt6-base-dev libgl-dev fonts-dejavu-core libgtest-dev libbenchmark-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

cmake --preset default >/dev/null
cmake --build --preset default --target summa -j "$(nproc)"

workdir=build/default/workdir
mkdir -p "$workdir"
cp sample/zifra.txt "$workdir/"
cd "$workdir"
echo "summa in $PWD"
exec ../window/summa
