#!/usr/bin/env bash
# From a fresh Debian machine to the running program: installs what is missing, configures,
# builds and starts the main window.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/release"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build"

program="$build/ui/korvessa-npc-generator"
if [[ ! -x "$program" ]]; then
    echo "Built the generator engine and its tests in $build; the windows are not part of this build yet."
    exit 0
fi
exec "$program" "$@"
