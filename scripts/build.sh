#!/usr/bin/env bash
# Installs what building and running need and builds the program alone, without the tests and
# benchmarks, in the release tree build/release. scripts/run.sh and scripts/package.sh start
# with it; arguments name further groups of scripts/packages.txt to install in the same go.
# Usage: build.sh [GROUP...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=build/release

scripts/setup.sh run "$@"
# A configured tree reconfigures itself when a CMake file changes, so it is configured once, and
# again only when the presets that set it up have changed since.
if [[ ! -f "$build/build.ninja" || CMakePresets.json -nt "$build/CMakeCache.txt" ]]; then
    cmake --preset release
fi
cmake --build --preset release -j "$(nproc)"
