#!/usr/bin/env bash
# Builds the Debian package of the program from the release tree and prints where it is:
# build/release/packages/korvessa-npc-generator_<version>-1_<architecture>.deb.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/release"

"$root/scripts/build.sh" package
rm -f "$build"/packages/*.deb
cpack --config "$build/CPackConfig.cmake" -B "$build/packages"
