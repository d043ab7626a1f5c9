#!/usr/bin/env bash
# What another program receives when the user copies from the output box, on a real X server:
# a text with CR LF, "Twi´lek" and "½" goes in through the clipboard, is pasted after a
# 32767-sheet run, and everything is selected and copied back out; xclip must read the very
# same bytes from the clipboard and from the primary selection.
# Usage: clipboard_test.sh PROGRAM
set -euo pipefail
program=$1
exec </dev/null

work=$(mktemp -d)
server_pid=
program_pid=
feeder_pid=
cleanup() {
    local status=$?
    for pid in $feeder_pid $program_pid $server_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server_pid=$!
exec 3>&-
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
done
[[ -s "$work/display" ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Korvessa D6 NPC generator Ver\. 1\.2$' | head -n1) ||
    fail "no main window: $(cat "$work/program.log")"

# The count box sits at (576, 320), 33 by 33; "Generate" at (552, 520); the output box at (8, 16).
xdotool mousemove --window "$window" 592 337 click 1 key --window "$window" ctrl+a
xdotool type --window "$window" 32767
xdotool mousemove --window "$window" 600 544 click 1
sleep 2

printf 'TYPE: Twi\xc2\xb4lek pilot\r\nflame rifle (FR:\xc2\xbd), \r\n\r\nlast line' >"$work/sample"
xclip -i -selection clipboard -loops 1 "$work/sample" &
feeder_pid=$!
sleep 0.3
xdotool mousemove --window "$window" 150 300 click 1
xdotool key --window "$window" ctrl+End ctrl+v
timeout 10 bash -c "while kill -0 $feeder_pid 2>/dev/null; do sleep 0.1; done" ||
    fail "the box did not paste from the clipboard"
feeder_pid=
xdotool key --window "$window" ctrl+a ctrl+c
sleep 1

timeout 30 xclip -o -selection clipboard >"$work/copied" || fail "nothing on the clipboard"
timeout 30 xclip -o -selection primary >"$work/primary" || fail "nothing in the primary selection"
bytes=$(stat -c %s "$work/copied")
((bytes > 20000000)) || fail "only $bytes bytes copied"
cmp -s "$work/copied" "$work/primary" || fail "the primary selection differs from the clipboard"
[[ $(head -c 6 "$work/copied") == "NAME: " ]] || fail "the copy does not start with a name line"
sample_bytes=$(stat -c %s "$work/sample")
tail -c "$sample_bytes" "$work/copied" | cmp -s - "$work/sample" ||
    fail "the pasted text came back changed: $(tail -c "$sample_bytes" "$work/copied" | od -c | head)"
if head -c -"$sample_bytes" "$work/copied" | LC_ALL=C sed -n '$!p' | LC_ALL=C grep -qv $'\r$'; then
    fail "a line break without CR"
fi
LC_ALL=C grep -q $'Twi\xc2\xb4lek' <(head -c -"$sample_bytes" "$work/copied") ||
    fail "no Twi´lek among 32767 sheets"
kill -0 "$program_pid" || fail "the program ended"
echo "clipboard test passed: $bytes bytes copied, the same in the primary selection"
