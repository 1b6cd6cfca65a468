#!/usr/bin/env bash
# Builds summa and runs every test: the Linux build with warnings as errors
# (core, press tool, Qt window), the core again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the 32-bit Windows build under Wine, a bounded
# fuzzing run of the reader, the packages and their checks, and the format
# check. Installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
step() { printf '\n=== %s\n' "$*"; }

step "dependencies"
bash scripts/install-deps.sh

step "format"
git ls-files -co --exclude-standard -- '*.c' '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

step "linux"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"

step "sanitizers"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

step "windows"
bash scripts/test-win32.sh

step "packages"
cmake --workflow --preset package

step "fuzz"
bash scripts/fuzz.sh

step "all tests passed"
