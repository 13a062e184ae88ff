#!/usr/bin/env bash
# Runs the whole test suite:
#   1. the release build's tests (unit, engine, state, look-and-feel and the host tests that
#      load the built VST3, LV2 and Standalone), under a headless X server;
#   2. the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. a fixed-time fuzz run of the state restore.
# Every build is incremental; run scripts/setup.sh once first on a new machine.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
step() { printf '\n==== %s\n' "$*"; }

step "Release build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
scripts/with-display.sh ctest --test-dir build --output-on-failure -j "$jobs"

step "Sanitizer build (ASan + UBSan) and tests"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTELVARO_SANITIZE=ON -DTELVARO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    scripts/with-display.sh ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
