#!/usr/bin/env bash
# Runs the whole test suite. Every build is incremental; run scripts/setup.sh once first on a
# new machine.
#
#   1. the release build's tests (unit, engine, state, look-and-feel, and the host tests that
#      load the built VST3, LV2 and Standalone), under a headless X server
#   2. the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
#      (build-sanitize/)
#   3. a fixed-time fuzz run of the state restore, built with clang's libFuzzer under both
#      sanitizers (build-fuzz/)
#
#   scripts/test.sh              all three stages
#   scripts/test.sh --quick      the first stage only, for quick runs while working
set -euo pipefail
cd "$(dirname "$0")/.."

all=1
for arg in "$@"; do
    case "$arg" in
        --quick) all=0 ;;
        *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
    esac
done

# A sanitized build of JUCE's larger modules takes well over a gigabyte per compiler, so the
# number of parallel jobs follows the memory as well as the cores.
memory_gib=$(( $(awk '/MemAvailable/ { print $2 }' /proc/meminfo) / 1048576 ))
jobs=$(nproc)
heavy_jobs=$(( memory_gib / 2 < jobs ? memory_gib / 2 : jobs ))
[ "$heavy_jobs" -ge 1 ] || heavy_jobs=1

step() { printf '\n==== %s\n' "$*"; }

step "Release build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
scripts/in-build-home.sh build cmake --build build
scripts/with-display.sh ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300

[ "$all" -eq 1 ] || exit 0

step "Sanitizer build (ASan + UBSan) and tests"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTELVARO_SANITIZE=ON -DTELVARO_BUILD_BENCHMARKS=OFF >/dev/null
scripts/in-build-home.sh build-sanitize cmake --build build-sanitize -j "$heavy_jobs"
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    scripts/with-display.sh ctest --test-dir build-sanitize --output-on-failure -j "$jobs" --timeout 900

step "Fuzz run of the state restore"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTELVARO_FUZZ=ON -DTELVARO_BUILD_TESTS=OFF \
      -DTELVARO_BUILD_BENCHMARKS=OFF >/dev/null
scripts/in-build-home.sh build-fuzz cmake --build build-fuzz -j "$heavy_jobs" --target fuzz-state
