#!/usr/bin/env bash
# Runs the test suite. Every build is incremental; run scripts/setup.sh once first on a new
# machine.
#
#   scripts/test.sh             the release build's tests (unit, engine, state,
#                               look-and-feel, and the host tests that load the built VST3,
#                               LV2 and Standalone), under a headless X server
#   scripts/test.sh --sanitize  also the same tests built with AddressSanitizer and
#                               UndefinedBehaviorSanitizer (build-sanitize/)
#   scripts/test.sh --fuzz      also a fixed-time fuzz run of the state restore (build-fuzz/)
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize=0
fuzz=0
for arg in "$@"; do
    case "$arg" in
        --sanitize) sanitize=1 ;;
        --fuzz) fuzz=1 ;;
        *) echo "usage: $0 [--sanitize] [--fuzz]" >&2; exit 2 ;;
    esac
done

jobs="$(nproc)"
step() { printf '\n==== %s\n' "$*"; }

step "Release build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
scripts/with-display.sh ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300

if [ "$sanitize" -eq 1 ]; then
    step "Sanitizer build (ASan + UBSan) and tests"
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DTELVARO_SANITIZE=ON -DTELVARO_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build build-sanitize
    ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        scripts/with-display.sh ctest --test-dir build-sanitize --output-on-failure -j "$jobs" --timeout 600
fi

if [ "$fuzz" -eq 1 ]; then
    step "Fuzz run of the state restore"
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
          -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTELVARO_FUZZ=ON -DTELVARO_BUILD_TESTS=OFF \
          -DTELVARO_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build build-fuzz --target state_fuzzer
    corpus="$(mktemp -d)"
    cp fuzz/corpus/* "$corpus"/
    build-fuzz/fuzz/state_fuzzer -max_total_time=60 -dict=fuzz/state.dict "$corpus"
    rm -rf "$corpus"
fi
