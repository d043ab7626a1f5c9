#!/usr/bin/env bash
# Starts the real program under a window manager (openbox) on screens smaller than its window
# at the scale factors people use on them, and on one that holds it, as a person would: the
# window manager offers no maximise button for the fixed-size window, the window fits the
# screen's area, and a click on "Generate" (after scrolling the window's contents down where
# they do not fit) puts the sheets in the box, copied out with Ctrl+A and Ctrl+C.
# Leaves a screenshot of each screen, ui-screen-fit-*.png, in the directory given.
# Usage: screen_fit_test.sh PROGRAM OUTPUT_DIRECTORY
set -euo pipefail
program=$1
output=$2
exec </dev/null

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# The window's controls in its own coordinates: "Generate" at (552, 520), 97 by 49; the output
# box at (8, 16), 289 by 625; the whole window 681 by 652.
window_height=652

# One screen: SIZE SCALE [CLIENT_SIZE the window must keep].
try_screen() {
    local size=$1 scale=$2 keeps=${3:-} name="$1 at $2"
    use_virtual_display "$size"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    started_pids+=("$!")
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    QT_SCALE_FACTOR=$scale start_program "$program"
    sleep 1

    # The hints: Motif functions and decorations without maximise, minimum size = maximum size.
    local motif
    motif=$(xprop -id "$window" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r flags functions decorations _ <<<"$motif"
    ((flags & 1)) || fail "$name: the Motif hints do not name the window's functions: $motif"
    ((flags & 2)) || fail "$name: the Motif hints do not name the decorations: $motif"
    ((!(functions & 16))) || fail "$name: the Motif hints offer maximising: $motif"
    ((!(decorations & 64))) || fail "$name: the Motif hints ask for a maximise button: $motif"
    local normal minimum maximum
    normal=$(xprop -id "$window" WM_NORMAL_HINTS)
    minimum=$(sed -n 's/.*program specified minimum size: //p' <<<"$normal")
    maximum=$(sed -n 's/.*program specified maximum size: //p' <<<"$normal")
    [[ -n "$minimum" && "$minimum" == "$maximum" ]] ||
        fail "$name: minimum size '$minimum', maximum size '$maximum'"
    ! xprop -id "$window" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE ||
        fail "$name: the window manager allows maximising"

    # The whole frame, title bar included, lies on the screen.
    local width height left top
    eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {print "left=" $4}
        /Absolute upper-left Y:/ {print "top=" $4} /Width:/ {print "width=" $2}
        /Height:/ {print "height=" $2}')"
    local screen_width=${size%x*} screen_height=${size#*x}
    ((left >= 0 && top >= 0 && left + width <= screen_width && top + height <= screen_height)) ||
        fail "$name: the window ${width}x$height at $left,$top leaves the screen"
    [[ -z "$keeps" || "${width}x$height" == "$keeps" ]] ||
        fail "$name: the window is ${width}x$height, not $keeps"

    # Where the contents do not fit, the wheel over the frame's scroll bar takes them down to
    # the end; "Generate" then stands that much higher.
    local shown offset
    shown=$(awk -v h="$height" -v s="$scale" 'BEGIN {printf "%d", h / s}')
    offset=$((shown < window_height ? window_height - shown : 0))
    if ((offset > 0)); then
        xdotool mousemove --window "$window" $((width - 4)) $((height / 2))
        xdotool click --repeat 40 --delay 20 5
        sleep 0.5
    fi
    at() { awk -v v="$1" -v s="$scale" 'BEGIN {printf "%d", v * s}'; }
    xdotool mousemove --window "$window" "$(at 600)" "$(at $((544 - offset)))" click 1
    sleep 1.5
    xdotool mousemove --window "$window" "$(at 150)" "$(at $((600 - offset)))" click 1
    xdotool key --window "$window" ctrl+a ctrl+c
    sleep 0.5
    local clipboard
    clipboard=$(timeout 10 xclip -o -selection clipboard) || fail "$name: nothing on the clipboard"
    [[ "$clipboard" == "NAME: "* ]] || fail "$name: Generate put no sheet in the box"
    import -window root "$output/ui-screen-fit-${size}-${scale}.png"
    echo "screen $name: window ${width}x$height, Motif hints $motif, contents scrolled by $offset, Generate works"

    # Stop this screen's program, window manager and server before the next.
    local index
    for ((index = ${#started_pids[@]} - 1; index >= 0; index--)); do
        kill "${started_pids[index]}" 2>/dev/null || true
        wait "${started_pids[index]}" 2>/dev/null || true
    done
    started_pids=()
}

try_screen 1366x768 1.25
try_screen 1920x1080 1.75
try_screen 1920x1080 2
# A screen that holds the window: shown as it is, 681 by 652.
try_screen 1024x768 1 681x652
echo "screen fit test passed"
