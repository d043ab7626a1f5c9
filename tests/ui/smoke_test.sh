#!/usr/bin/env bash
# Starts the real program on a virtual X server and uses it as a person would: checks the size
# of its window, then twice presses "Generate", copies the whole output box and reads the
# clipboard, first with the keyboard alone, then with the mouse.
# Leaves screenshots, ui-smoke.png and ui-smoke-readme.png, in the build directory given as the second argument.
# Usage: smoke_test.sh PROGRAM OUTPUT_DIRECTORY
set -euo pipefail
program=$1
output=$2
exec </dev/null

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# Without any display the program says so in one sentence instead of aborting.
if message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1); then
    fail "the program started without a display"
fi
[[ "$message" == *"DISPLAY"* && "$message" != *"qt.qpa"* ]] || fail "no-display message: $message"

use_virtual_display
start_program "$program"

# With no window manager the window has no frame, so its size is the client area's.
size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[[ "$size" == "681x652" ]] || fail "client area is $size, not 681x652"

copied_sheets() {
    sleep 0.5
    clipboard=$(timeout 10 xclip -o -selection clipboard) || fail "$1: nothing on the clipboard"
    [[ "$clipboard" == "NAME: "* ]] || fail "$1: the copy does not start with a name line"
    [[ "$clipboard" == *$'\r\nTYPE: '* ]] || fail "$1: no TYPE line after a CR LF"
    [[ "$clipboard" == *$'\r\nMOVE: '* ]] || fail "$1: no MOVE line after a CR LF"
    [[ "$clipboard" != *[^$'\r']$'\n'* ]] || fail "$1: a line break without CR"
}

# Keyboard only. With no window manager nobody gives the new window the keyboard, so hand it
# over as a desktop would; from then on only keys are pressed, as real key events. The focus
# starts on "Generate": Shift+Tab goes back to "Clear text" and Tab returns; Return presses
# "Generate"; Tab goes round to the output box, where Ctrl+A and Ctrl+C copy every sheet.
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool key shift+Tab Tab Return
sleep 1
xdotool key Tab ctrl+a ctrl+c
copied_sheets "keyboard"
printf '' | xclip -selection clipboard

# Mouse. "Generate" sits at (552, 520), 97 by 49; the output box at (8, 16), 289 by 625.
xdotool mousemove --window "$window" 600 544 click 1
sleep 1
xdotool mousemove --window "$window" 150 300 click 1
xdotool key --window "$window" ctrl+a ctrl+c
copied_sheets "mouse"

import -window "$window" "$output/ui-smoke.png"

# "Read me" at (552, 440), 97 by 25, pressed twice, opens one read-me window.
xdotool mousemove --window "$window" 600 452 click 1 sleep 0.3 click 1
readme=$(timeout 20 xdotool search --sync --onlyvisible --name '^Read me$') ||
    fail "no read-me window"
[[ $(wc -l <<<"$readme") == 1 ]] || fail "more than one read-me window"
size=$(xwininfo -id "$readme" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[[ "$size" == "637x356" ]] || fail "read-me client area is $size, not 637x356"
import -window "$readme" "$output/ui-smoke-readme.png"
kill -0 "$program_pid" || fail "the program ended"
echo "smoke test passed: main and read-me windows, $(printf '%s' "$clipboard" | wc -c) bytes copied"
