#!/usr/bin/env bash
# Installs what building and testing summa needs on Debian 12, skipping what
# is already there. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  g++ clang libclang-rt-14-dev cmake make clang-format
  libgtest-dev libbenchmark-dev
  qt6-base-dev libgl-dev fonts-dejavu-core xvfb xauth
  mingw-w64 g++-mingw-w64-i686-posix wine wine32
)

missing=()
for p in "${packages[@]}"; do
  # wine32 is an i386 package; dpkg knows it as wine32:i386.
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "installing: ${missing[*]}"
"${sudo[@]}" dpkg --add-architecture i386
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq \
  "${missing[@]}" >/dev/null
