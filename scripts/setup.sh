#!/usr/bin/env bash
# Installs everything the plug-in needs on Debian 12 and builds it (plug-ins, tests,
# benchmarks) in ./build. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    # toolchain and build
    build-essential cmake ninja-build pkg-config
    # JUCE from Debian, Boost.Random, test and benchmark frameworks
    juce-modules-source juce-tools libxcursor-dev libboost-dev libgtest-dev libbenchmark-dev
    # clang with libFuzzer and the sanitizer runtimes, for the state-chunk fuzzer
    clang libclang-rt-14-dev
    # host tests: LV2 tools, Ardour's VST3 scanner, a headless X server with a window manager
    lilv-utils liblilv-dev ardour xvfb xauth openbox x11-utils wmctrl
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

as_root apt-get update -q
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${packages[@]}"

# The typeface comes from the npm registry; use the machine's Node.js if it has one.
if ! command -v npm >/dev/null 2>&1; then
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends nodejs npm
fi
if [ -x resources/fonts/fetch-fonts.sh ]; then
    resources/fonts/fetch-fonts.sh
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
scripts/in-build-home.sh build cmake --build build
