#!/usr/bin/env bash
# Installs what is missing and builds the program alone, without the tests and benchmarks, in
# the release tree build/release. scripts/run.sh and scripts/package.sh start with it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/release"

"$root/scripts/setup.sh"
# A configured tree reconfigures itself when a CMake file changes, so it is configured once.
if [[ ! -f "$build/build.ninja" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" -j "$(nproc)" --target korvessa-npc-generator
