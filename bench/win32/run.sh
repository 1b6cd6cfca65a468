#!/usr/bin/env bash
# summa.exe against a bare Win32 window program under Wine, in one run:
# start-up until the window is shown (median of rounds, and the ratio; the
# goal is at most 1.1), and each executable's size and imported DLLs. The
# bare program is timed twice: plain, and with summa's manifest and Common
# Controls 6, which shows what visual styles cost by themselves.
#
# Usage: bench/win32/run.sh [ROUNDS] [BUILD_DIR]   (default: 20, build/win32)
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-20}
build=${2:-build/win32}

cmake --preset win32 -B "$build" >/dev/null
cmake --build "$build" -j 8 --target summa summa_bare_window summa_bare_window_styled \
  summa_startup_timer >/dev/null

programs=("$build/window/summa.exe" "$build/bench/win32/summa_bare_window.exe"
          "$build/bench/win32/summa_bare_window_styled.exe")
for exe in "${programs[@]}"; do
  printf '%s: %s bytes; imports:' "$(basename "$exe")" "$(stat -c %s "$exe")"
  i686-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr '\n' ' '
  echo
done

. scripts/wine-prefix.sh
prefix=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$prefix"' EXIT
start_wine_prefix "$prefix"

windows_paths=()
for exe in "${programs[@]}"; do windows_paths+=("Z:$(realpath "$exe")"); done
wine "$build/bench/win32/summa_startup_timer.exe" "$rounds" "${windows_paths[@]}" 2>&1 | tr -d '\r'
