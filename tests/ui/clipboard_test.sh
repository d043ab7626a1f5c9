#!/usr/bin/env bash
# What another program receives when the user copies from the output box, on a real X server:
# a text with CR LF, "Twi´lek" and "½" goes in through the clipboard, is pasted after a
# 32767-sheet run, and everything is selected and copied back out; xclip must read the very
# same bytes from the clipboard and from the primary selection. NUL bytes pasted are kept, and
# bytes that are not UTF-8 show as U+FFFD with a message.
# Usage: clipboard_test.sh PROGRAM
set -euo pipefail
program=$1
exec </dev/null

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

use_virtual_display
start_program "$program"

# The count box sits at (576, 320), 33 by 33; "Generate" at (552, 520); the output box at (8, 16).
xdotool mousemove --window "$window" 592 337 click 1 key --window "$window" ctrl+a
xdotool type --window "$window" 32767
xdotool mousemove --window "$window" 600 544 click 1
sleep 2

# paste_from SELECTION FILE WHAT XDOTOOL-ARGUMENT...: xclip offers FILE once in SELECTION; the
# xdotool arguments paste it, and xclip must have handed it over within 10 seconds.
paste_from() {
    local selection=$1 file=$2 what=$3
    shift 3
    xclip -i -selection "$selection" -loops 1 "$file" &
    local feeder_pid=$!
    started_pids+=("$feeder_pid")
    sleep 0.3
    xdotool "$@"
    timeout 10 bash -c "while kill -0 $feeder_pid 2>/dev/null; do sleep 0.1; done" ||
        fail "the box did not paste $what"
}

printf 'TYPE: Twi\xc2\xb4lek pilot\r\nflame rifle (FR:\xc2\xbd), \r\n\r\nlast line' >"$work/sample"
xdotool mousemove --window "$window" 150 300 click 1
paste_from clipboard "$work/sample" "from the clipboard" key --window "$window" ctrl+End ctrl+v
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

# NUL bytes survive a paste: Ctrl+V of the clipboard over the whole text, then a middle click
# of the primary selection at its end, then copied back out. (A NUL at the very end of X text
# is read as its terminator, as X programs write it, so none stands last.)
printf 'abc\0def' >"$work/nul-clipboard"
printf '\0x\0y' >"$work/nul-primary"
paste_from clipboard "$work/nul-clipboard" "the text with NUL bytes" \
    key --window "$window" ctrl+a ctrl+v
# The box's text now fits on its first line; the middle click lands below its end.
paste_from primary "$work/nul-primary" "the primary selection" \
    mousemove --window "$window" 250 40 click 2
xdotool key --window "$window" ctrl+a ctrl+c
sleep 0.5
timeout 10 xclip -o -selection clipboard >"$work/nul-copied" || fail "nothing copied after NUL"
cat "$work/nul-clipboard" "$work/nul-primary" | cmp -s - "$work/nul-copied" ||
    fail "NUL bytes lost in a paste: $(od -c "$work/nul-copied" | head -3)"
kill -0 "$program_pid" || fail "the program ended"

# Bytes that are not UTF-8 cannot be kept: each shows as U+FFFD, and a message says so.
printf 'a\xffb\xe2\x82' >"$work/not-utf8"
paste_from clipboard "$work/not-utf8" "the bytes that are not UTF-8" \
    key --window "$window" ctrl+a ctrl+v
title='^Korvessa D6 NPC generator Ver\. 1\.2$'
timeout 10 bash -c "until (( \$(xdotool search --onlyvisible --name '$title' | wc -l) > 1 )); do
    sleep 0.1; done" || fail "no message about the bytes that are not UTF-8"
xdotool key Escape
sleep 0.5
xdotool key --window "$window" ctrl+a ctrl+c
sleep 0.5
timeout 10 xclip -o -selection clipboard >"$work/replaced-copied" || fail "nothing copied"
printf 'a\xef\xbf\xbdb\xef\xbf\xbd\xef\xbf\xbd' | cmp -s - "$work/replaced-copied" ||
    fail "bytes that are not UTF-8 not replaced: $(od -c "$work/replaced-copied" | head -3)"
kill -0 "$program_pid" || fail "the program ended"
echo "clipboard test passed: $bytes bytes copied, the same in the primary selection; NUL kept;" \
    "bytes that are not UTF-8 replaced and told"
