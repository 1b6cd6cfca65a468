#!/usr/bin/env bash
# Runs the window's benchmarks from a build made before and prints their
# ratios: start-up (exec to first expose, peak memory) against a bare Qt
# window and against the same window written directly against Qt, and a click against a run of the headless press tool (summa-press).
# Builds nothing.
#
#   bench/window/run.sh [BUILD_DIR] [STARTS] [PRESSES] [TOOL_RUNS]
#
# BUILD_DIR defaults to build/default. Under a virtual X server (xvfb-run)
# when one is installed, else on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build/default}")
starts=${2:-20}
presses=${3:-2000}
tool_runs=${4:-200}
bench=$build/bench/window
press_tool=$build/tools/summa-press
[ -x "$press_tool" ] || { echo "no $press_tool: build the tree first" >&2; exit 1; }
for program in summa_window_startup_bench summa_bench_bare_window summa_bench_bare_form \
               summa_bench_startup summa_window_click_bench; do
  [ -x "$bench/$program" ] || { echo "no $bench/$program: build the tree first" >&2; exit 1; }
done

# A warm font cache, so that no run pays for building it.
command -v fc-cache >/dev/null && fc-cache >/dev/null 2>&1 || true

benchmarks="'$bench/summa_window_startup_bench' '$bench/summa_bench_bare_window' \
  '$bench/summa_bench_bare_form' '$bench/summa_bench_startup' $starts && \
  '$bench/summa_window_click_bench' '$press_tool' $presses $tool_runs"
if command -v xvfb-run >/dev/null; then
  echo "platform: xcb under xvfb-run"
  xvfb-run -a -s "-screen 0 1280x800x24" bash -c "$benchmarks" 2> >(grep -v XDG_RUNTIME_DIR >&2)
else
  echo "platform: offscreen"
  QT_QPA_PLATFORM=offscreen bash -c "$benchmarks" 2> >(grep -v XDG_RUNTIME_DIR >&2)
fi
