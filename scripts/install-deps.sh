#!/usr/bin/env bash
# Installs what summa needs on Debian 12, 13 or testing, skipping what is
# already there. Runs apt-get as root, or through sudo. The names are the
# ones the releases share (the unversioned ones where a package carries its
# version in its name), so that apt picks each release's own; what a release
# packages differently is decided per tool below, with the reason.
#
# Usage: scripts/install-deps.sh [linux|package|windows|all]
#   linux:   what building and running the Linux program needs, and its
#            default tests (GoogleTest, Google Benchmark)
#   package: that, and what making and checking the packages needs
#   windows: only what the Windows build and its tests under Wine need (the
#            second chroot of scripts/test-on.sh, for a release whose Wine
#            cannot be installed beside the rest)
#   all:     that, and what every check needs: the sanitizer and fuzzer
#            runtimes, clang-format and clang-tidy, a virtual X server,
#            accessibility tools and a screen reader, three Wayland
#            compositors, the i686 mingw-w64 cross compilers and 32-bit Wine,
#            and the packaging tools
#
# Run as root with file descriptor 3 open, it sends apt's progress there as
# well, in apt's machine-readable form (APT::Status-Fd): scripts/test.sh
# shows it in a line.
set -euo pipefail

# What the releases package differently, decided per tool, with the reason.
# The release is the code name /etc/os-release gives.
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
case $release in
  bookworm | trixie)
    # The format and tidy checks take clang 19 to 22 (scripts/clang-tools.sh);
    # Debian 12 and 13 both package 19.
    clang_tools=19
    wine=(wine wine32)
    mutter_headless=()
    ;;
  *)
    # Debian testing (and unstable) package clang-format and clang-tidy 21
    # and 22 only; 21 shares its libraries with the release's clang.
    clang_tools=21
    # Testing has no Wine, and unstable's wine32 cannot be installed beside
    # the desktop tests' packages (its i386 libabsl is not the amd64 one's
    # version). The Windows step cannot run here, then; scripts/test-on.sh
    # runs it in a second chroot, with the "windows" group and unstable's
    # Wine (tests/skipped_by_design.txt).
    wine=()
    # mutter 50 runs only headless: the GNOME box test sees its screen and
    # gives its input through mutter's remote desktop, a PipeWire stream
    # (PipeWire, WirePlumber, GStreamer's PipeWire source and gst-launch).
    mutter_headless=(pipewire wireplumber gstreamer1.0-pipewire gstreamer1.0-tools)
    ;;
esac

# qt6-wayland: the window's Qt platform plugin on Wayland; without it Qt falls
# back to XWayland, blurred on a scaled output. The fonts: DejaVu Sans (its
# bold italic is in fonts-dejavu-extra) and Liberation Serif, the faces the
# window's fonts map to. qt6-base-private-dev (Qt's platform interface),
# libwayland-dev and pkg-config (which finds it): the failure box tells
# GNOME's compositor that it is a modal dialog over Qt's Wayland connection.
# git gives a checkout's build the commit's time for the packages' files.
linux=(g++ cmake make qt6-base-dev qt6-wayland libgl-dev
       qt6-base-private-dev libwayland-dev pkg-config
       fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
       libgtest-dev libbenchmark-dev git)
# The Debian package (dpkg-shlibdeps), the Windows packages (the 32-bit
# cross compilers with the posix thread model, and their binutils: windres,
# objdump, strip; zip, makensis), the source release (git archive) and their
# checks (the installer runs under Wine; diffoscope says where two builds
# differ; python3 checks the links of the documentation the Debian package
# installs).
mingw=(gcc-mingw-w64-i686-posix g++-mingw-w64-i686-posix binutils-mingw-w64-i686)
packaging=(dpkg-dev "${mingw[@]}" "${wine[@]}"
           zip nsis lintian desktop-file-utils appstream man-db icoutils file imagemagick unzip
           diffoscope-minimal python3)
# The Windows build alone: CMake, the cross compilers, GoogleTest's source
# (googletest), Wine, and the fonts Wine maps the window's faces to.
windows=(cmake make git "${mingw[@]}" googletest wine wine32
         fonts-dejavu-core fonts-dejavu-extra fonts-liberation2)
# The sanitizer, fuzzer, format and tidy checks, and the window's tests on a
# real X server: x11-utils (xprop, xwininfo) for the failure box's window
# properties; Orca with speech-dispatcher (its dummy module) for what a screen
# reader says, its keys typed with xdotool; weston, sway and python3-pil for
# the tests on real Wayland compositors (both inside Xvfb), which read their
# screenshots (taken with imagemagick, from the packaging group); fluxbox and
# kwin-x11 (which draws no frame without its Breeze style) for where the
# window opens under other window managers; mutter for the failure box on
# GNOME's compositor; qt6-gtk-platformtheme, through which a dark GTK theme
# reaches Qt's palette on GNOME, for the window's test in a dark GNOME;
# mmdebstrap for the test command on another release
# (scripts/test-on.sh). clang-format and clang-tidy: the release's version
# (above).
testing=(clang libclang-rt-dev "clang-format-$clang_tools" "clang-tidy-$clang_tools"
         xvfb xauth x11-xserver-utils x11-utils openbox xdotool dbus at-spi2-core python3-pyatspi
         orca speech-dispatcher weston sway python3-pil fluxbox kwin-x11 kwin-style-breeze
         mutter "${mutter_headless[@]}" qt6-gtk-platformtheme mmdebstrap)

case "${1:-all}" in
  linux) packages=("${linux[@]}") ;;
  package) packages=("${linux[@]}" "${packaging[@]}") ;;
  windows) packages=("${windows[@]}") ;;
  all) packages=("${linux[@]}" "${packaging[@]}" "${testing[@]}") ;;
  *) echo "usage: $0 [linux|package|windows|all]" >&2; exit 2 ;;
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
# sudo closes file descriptor 3: the progress only when run as root.
status=()
[ ${#sudo[@]} -eq 0 ] && { true >&3; } 2>/dev/null && status=(-o APT::Status-Fd=3)
"${sudo[@]}" apt-get "${status[@]}" update
# Only what the packages depend on: their recommendations (for the desktop
# tools, whole font collections and desktop services) are not needed here.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  "${status[@]}" "${missing[@]}"
