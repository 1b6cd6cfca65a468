#!/usr/bin/env bash
# Installs what summa needs on Debian 12, skipping what is already there.
# Runs apt-get as root, or through sudo.
#
# Usage: scripts/install-deps.sh [linux|package|all]
#   linux:   what building the Linux program needs (the tree configures its
#            tests and benchmarks too, hence GoogleTest and Google Benchmark)
#   package: that, and what making and checking the packages needs
#   all:     that, and what every test needs: the sanitizer and fuzzer
#            runtimes, clang-format, the mingw-w64 cross compiler and 32-bit Wine
set -euo pipefail

linux=(g++ cmake make qt6-base-dev libgl-dev fonts-dejavu-core fonts-liberation2 libgtest-dev
       libbenchmark-dev)
testing=(clang libclang-rt-14-dev clang-format xvfb xauth openbox x11-xserver-utils dbus-daemon
         at-spi2-core python3-pyatspi
         mingw-w64 g++-mingw-w64-i686-posix wine wine32)
# The Debian package (dpkg-shlibdeps, the fonts it depends on), the Windows
# packages (cross compiler, makensis) and their checks.
packaging=(dpkg-dev fonts-liberation2 mingw-w64 g++-mingw-w64-i686-posix nsis
           lintian desktop-file-utils appstream man-db imagemagick unzip icoutils wine wine32)

case "${1:-all}" in
  linux) packages=("${linux[@]}") ;;
  package) packages=("${linux[@]}" "${packaging[@]}") ;;
  all) packages=("${linux[@]}" "${testing[@]}" "${packaging[@]}") ;;
  *) echo "usage: $0 [linux|package|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "installing: ${missing[*]}"
# wine32 is an i386 package.
[[ " ${missing[*]} " == *" wine32 "* ]] && "${sudo[@]}" dpkg --add-architecture i386
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
