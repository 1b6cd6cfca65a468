#!/usr/bin/env bash
# Installs what summa needs on Debian 12, skipping what is already there.
# Runs apt-get as root, or through sudo, and shows its progress.
#
# Usage: scripts/install-deps.sh [linux|package|all]
#   linux:   what building and running the Linux program needs, and its
#            default tests (GoogleTest, Google Benchmark)
#   package: that, and what making and checking the packages needs
#   all:     that, and what every check needs: the sanitizer and fuzzer
#            runtimes, clang-format and clang-tidy, a virtual X server and
#            accessibility tools, the mingw-w64 cross compiler and 32-bit Wine,
#            and the packaging tools
set -euo pipefail

linux=(g++ cmake make qt6-base-dev libgl-dev fonts-dejavu-core fonts-liberation2
       libgtest-dev libbenchmark-dev)
# The Debian package (dpkg-shlibdeps), the Windows packages (cross compiler,
# makensis) and their checks (the installer runs under Wine).
packaging=(dpkg-dev mingw-w64 g++-mingw-w64-i686-posix wine wine32 nsis
           lintian desktop-file-utils appstream man-db icoutils file imagemagick unzip)
testing=(clang libclang-rt-14-dev clang-format clang-tidy
         xvfb xauth x11-xserver-utils openbox xdotool dbus at-spi2-core python3-pyatspi
         # The window's position under other window managers (kwin_x11 draws
         # no frame without its Breeze style), read with xprop and xwininfo.
         fluxbox kwin-x11 kwin-style-breeze x11-utils)

case "${1:-all}" in
  linux) packages=("${linux[@]}") ;;
  package) packages=("${linux[@]}" "${packaging[@]}") ;;
  all) packages=("${linux[@]}" "${packaging[@]}" "${testing[@]}") ;;
  *) echo "usage: $0 [linux|package|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "installing ${#missing[@]} packages: ${missing[*]}"
# wine32 is an i386 package.
[[ " ${missing[*]} " == *" wine32 "* ]] && "${sudo[@]}" dpkg --add-architecture i386
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
