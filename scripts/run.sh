#!/usr/bin/env bash
# From a fresh Debian machine to the running program: installs what is missing, configures,
# builds and starts the main window.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/release"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build"

# The program itself says so, in one sentence, when there is no display to open a window on.
exec "$build/ui/korvessa-npc-generator" "$@"
