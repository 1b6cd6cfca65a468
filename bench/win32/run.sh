#!/usr/bin/env bash
# summa.exe against bare Win32 programs under Wine, in one run: start-up
# until the window is shown and until it is painted and idle, and the peak
# memory (medians of rounds, and summa's figures as ratios to each), then
# each executable's size and imported DLLs. The floor is the bare program
# that shows the same window (same manifest, icon, controls, texts, fonts
# and geometry); the goal is at most 1.05 of it. Two empty-window programs,
# plain and with the manifest and Common Controls 6, show what the window's
# contents and visual styles cost by themselves.
#
# Usage: bench/win32/run.sh [ROUNDS] [BUILD_DIR]   (default: 20, build/win32)
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-20}
build=${2:-build/win32}

cmake --preset win32 -B "$build" >/dev/null
cmake --build "$build" -j 8 --target summa summa_bare_form summa_bare_window \
  summa_bare_window_styled summa_startup_timer >/dev/null

programs=("$build/window/summa.exe" "$build/bench/win32/summa_bare_form.exe"
          "$build/bench/win32/summa_bare_window.exe"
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
