#!/usr/bin/env bash
# From a fresh Debian machine to the running program: installs what is missing, builds the
# program alone and starts the main window.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/scripts/build.sh"

# The program itself says so, in one sentence, when there is no display to open a window on.
exec "$root/build/release/ui/korvessa-npc-generator" "$@"
