#!/usr/bin/env bash
# Builds summa and opens its window, on Debian 12 or 13 with a display (X11,
# or Wayland, natively). Installs what building and running need when it is
# missing (apt-get, as root or through sudo), configures and builds with the
# preset "default", and starts the program in build/default/workdir.
# sample/zifra.txt is copied there when the directory has no zifra.txt yet,
# so an edited one is kept. A press writes otvet.txt there.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "summa needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  echo "Run this in a graphical session, or under a virtual X server: xvfb-run $0" >&2
  exit 1
fi

bash scripts/install-deps.sh linux

cmake --preset default >/dev/null
cmake --build --preset default --target summa

workdir=build/default/workdir
mkdir -p "$workdir"
[ -e "$workdir/zifra.txt" ] || cp sample/zifra.txt "$workdir/"
cd "$workdir"
echo "summa in $PWD"
exec ../window/summa
