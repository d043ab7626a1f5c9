#!/usr/bin/env bash
# From a fresh Debian machine to the running program: installs what is missing, builds the
# program alone and starts the main window. Arguments go to the program (Qt's own, such as
# -display or -platform, among them).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Building takes minutes, so a machine with nothing to show the window on is told so first. The
# program makes the same check itself, and the finer ones (a display that does not answer).
display_named=
for argument in "$@"; do
    [[ "$argument" == -display || "$argument" == -platform ]] && display_named=yes
done
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" && -z "$display_named" ]]; then
    echo "Cannot open the window: no graphical desktop was found (neither DISPLAY nor WAYLAND_DISPLAY is set), so nothing was built; run this from a desktop session, or under a virtual display with \"xvfb-run scripts/run.sh\" (scripts/build.sh builds without starting it)." >&2
    exit 1
fi

"$root/scripts/build.sh"

# The program itself says so, in one sentence, when the display it was given cannot be used.
exec "$root/build/release/ui/korvessa-npc-generator" "$@"
