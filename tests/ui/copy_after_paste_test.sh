#!/usr/bin/env bash
# Copy takes the clipboard every time right after a paste of a long line, on a real X server:
# another program (xclip) offers a line of 400 KB without a blank, the box pastes it after a few
# typed letters, and Ctrl+A Ctrl+C follow as fast as a person types (0 to 0.1 s apart). The copy
# must take the clipboard from xclip, with no warning from Qt, and xclip must read back the
# box's whole text. Repeated, since the keys come while the box is still busy with the line.
# Usage: copy_after_paste_test.sh PROGRAM
set -euo pipefail
program=$1
exec </dev/null

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

use_virtual_display
start_program "$program"

# Base64 has no blank, so the line can only be wrapped anywhere, and no run repeats.
head -c 300000 /dev/urandom | base64 -w0 >"$work/line"

gaps=(0 0.05 0.1 0 0.05 0.1)
for try in "${!gaps[@]}"; do
    gap=${gaps[try]}
    # In the foreground, xclip ends when another program takes the clipboard from it.
    xclip -quiet -i -selection clipboard "$work/line" >/dev/null 2>&1 &
    owner_pid=$!
    started_pids+=("$owner_pid")
    sleep 0.3
    xdotool mousemove --window "$window" 150 300 click 1 key --window "$window" ctrl+a
    xdotool type --window "$window" "try$try "
    xdotool key --window "$window" ctrl+v
    xdotool key --delay 0 --window "$window" ctrl+a
    sleep "$gap"
    xdotool key --delay 0 --window "$window" ctrl+c
    copied_at=$(date +%s%N)
    # However long the box is busy with the line, the copy comes once it answers.
    timeout 60 bash -c "while kill -0 $owner_pid 2>/dev/null; do sleep 0.05; done" ||
        fail "try $try (keys $gap s apart): the copy left the other program's clipboard in place"
    timeout 30 xclip -o -selection clipboard >"$work/copied" || fail "try $try: nothing copied"
    { printf 'try%s ' "$try" && cat "$work/line"; } | cmp -s - "$work/copied" ||
        fail "try $try: the copy is not the box's text: $(head -c 40 "$work/copied")"
    kill -0 "$program_pid" || fail "the program ended"
    # Shown, not judged: how long the box took to answer Ctrl+C (a benchmark measures speed).
    echo "try $try, keys $gap s apart: the clipboard taken $((($(date +%s%N) - copied_at) / 1000000)) ms after Ctrl+C"
done
! grep -q "Cannot set X11 selection owner" "$work/program.log" ||
    fail "Qt could not take the clipboard: $(cat "$work/program.log")"
echo "copy after paste test passed: ${#gaps[@]} copies took the clipboard"
