#!/usr/bin/env bash
# Remakes docs/screenshot.png, the README's picture of the main window: the real program on a
# virtual X server, the count raised to 3 with "+", "Generate" pressed, the window taken once
# the sheets are painted, then reduced to a palette and compressed so the file stays small.
# Without an argument it installs what is missing and builds the release tree first.
# Usage: screenshot.sh [PROGRAM]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
output=$root/docs/screenshot.png
exec </dev/null

if (($# == 0)); then
    "$root/scripts/build.sh" screenshot
    program=$root/build/release/ui/korvessa-npc-generator
else
    "$root/scripts/setup.sh" screenshot
    program=$(realpath "$1")
fi

source "$root/tests/ui/x_session.sh"
use_virtual_display
start_program "$program"

# picture FILE: the window as it is on the screen now.
picture() { import -window "$window" "$1"; }

# "+" sits at (616, 320), 17 by 17, and "Generate" at (552, 520), 97 by 49: the count goes from
# 1 to 3, then the run.
xdotool mousemove --window "$window" 624 328 click --repeat 2 1
picture "$work/before.png"
xdotool mousemove --window "$window" 600 544 click 1
# The run is over and painted when the window differs from before and holds still between two
# pictures.
previous=$work/before.png
for attempt in $(seq 100); do
    picture "$work/now.png"
    if ! cmp -s "$work/now.png" "$work/before.png" && cmp -s "$work/now.png" "$previous"; then
        break
    fi
    ((attempt < 100)) || fail "the window did not show the sheets"
    cp "$work/now.png" "$work/previous.png"
    previous=$work/previous.png
    sleep 0.2
done

pngquant --force --strip --speed 1 --quality 70-95 --output "$work/small.png" "$work/now.png"
optipng -quiet -strip all -o5 -out "$output" -clobber "$work/small.png"
echo "$output: $(identify -format '%wx%h' "$output"), $(stat -c %s "$output") bytes"
