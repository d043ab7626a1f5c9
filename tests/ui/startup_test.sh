#!/usr/bin/env bash
# Starts the real program in broken and unusual start-up environments: each broken one must end
# with one sentence on standard error and exit status 1 (never Qt's abort, 134, a crash or a
# hang): no display, displays nobody serves, a display that accepts and never answers (named by
# DISPLAY or -display, alone or after a dead Wayland display), an X
# server that refuses the authorisation, an 8-bit screen, unknown platforms; a Wayland-only
# session and a dead Wayland display beside a live X display must open the window, the latter
# without a word on standard error about the Wayland platform it could not use.
# Usage: startup_test.sh PROGRAM
set -euo pipefail
program=$1
exec </dev/null

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# A display number no X server listens on.
free_display=99
while [[ -e /tmp/.X11-unix/X$free_display || -e /tmp/.X$free_display-lock ]]; do
    free_display=$((free_display + 1))
done

# expect_refusal NAME EXPECTED_START VARIABLE=VALUE... [-- ARGUMENT...]
expect_refusal() {
    local name=$1 expected=$2
    shift 2
    local settings=() arguments=()
    while (($#)); do
        if [[ $1 == -- ]]; then
            shift
            arguments=("$@")
            break
        fi
        settings+=("$1")
        shift
    done
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "${settings[@]}" \
        timeout 20 "$program" "${arguments[@]}" >"$work/out" 2>"$work/err" || status=$?
    [[ $status == 1 ]] || fail "$name: exit status $status, not 1: $(cat "$work/err")"
    [[ ! -s "$work/out" ]] || fail "$name: wrote to standard output: $(cat "$work/out")"
    [[ $(wc -l <"$work/err") == 1 ]] || fail "$name: not one line: $(cat "$work/err")"
    local message
    message=$(cat "$work/err")
    [[ $message == "$expected"* ]] || fail "$name: $message"
    [[ $message == *'"xvfb-run '"$program"'"'* || $message == *QT_QPA_PLATFORM* ||
        $message == *-platform* || $message == *'"Xvfb -screen 0 '* ]] ||
        fail "$name: says nothing to try: $message"
    echo "refused, $name: $message"
}

expect_refusal "no display" \
    "Cannot open the window: no graphical desktop was found" X=1
expect_refusal "X display with no server" \
    "Cannot open the window: no X server answers on the display \":$free_display\"" \
    DISPLAY=":$free_display"
expect_refusal "Wayland display with no compositor" \
    "Cannot open the window: no Wayland compositor answers on the display \"korvessa-none\"" \
    WAYLAND_DISPLAY=korvessa-none
expect_refusal "unknown platform variable" \
    "Cannot open the window: the display platform \"nonsense\" named by QT_QPA_PLATFORM is not installed" \
    QT_QPA_PLATFORM=nonsense
expect_refusal "unknown platform argument" \
    "Cannot open the window: the display platform \"nonsense\" named by the -platform option is not installed" \
    X=1 -- -platform nonsense

# Something that accepts connections on the display's socket and never answers: the program
# gives up after a few seconds instead of waiting for ever (the 20-second limit above).
silent_display=$free_display
socat -u UNIX-LISTEN:/tmp/.X11-unix/X$silent_display,unlink-close,fork OPEN:/dev/null &
started_pids+=("$!")
for _ in $(seq 100); do
    [[ -S /tmp/.X11-unix/X$silent_display ]] && break
    sleep 0.1
done
[[ -S /tmp/.X11-unix/X$silent_display ]] || fail "no listener on display :$silent_display"
expect_refusal "X display that never answers" \
    "Cannot open the window: nothing answered on the X display \":$silent_display\" that DISPLAY names within 5 seconds" \
    DISPLAY=":$silent_display"
# The same display named on the command line, which Qt takes over DISPLAY (here one with no
# server), and beside a Wayland display no compositor serves, after which Qt goes on to X.
expect_refusal "X display that never answers, named by -display" \
    "Cannot open the window: nothing answered on the X display \":$silent_display\" that the -display option names within 5 seconds" \
    DISPLAY=":$((silent_display + 1))" -- -display ":$silent_display"
expect_refusal "X display that never answers, after a Wayland display with no compositor" \
    "Cannot open the window: nothing answered on the X display \":$silent_display\" that DISPLAY names within 5 seconds" \
    DISPLAY=":$silent_display" WAYLAND_DISPLAY=korvessa-none

# An X server that asks for a cookie, and a program started without it.
xauth -f "$work/cookies" add :0 . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" 2>/dev/null
start_xvfb -auth "$work/cookies"
expect_refusal "X server that refuses the authorisation" \
    "Cannot open the window: the X server on the display \"$x_display\" refused the program's authorisation (" \
    DISPLAY="$x_display" XAUTHORITY="$work/no-cookies" HOME="$work"

# A screen of 256 colours, which Qt's drawing cannot paint the window on.
start_xvfb -screen 0 320x200x8
expect_refusal "8-bit screen" \
    "Cannot open the window: the screen has 8-bit colour and the window needs at least 16-bit" \
    DISPLAY="$x_display"

# stays_up NAME SECONDS VARIABLE=VALUE...: the program starts and is still running; what it said
# on standard error is left in $work/err.
stays_up() {
    local name=$1 seconds=$2
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" \
        "$program" >"$work/out" 2>"$work/err" &
    local pid=$!
    started_pids+=("$pid")
    sleep "$seconds"
    kill -0 "$pid" 2>/dev/null || fail "$name: the program ended: $(cat "$work/err")"
    ! grep -q "Cannot open the window" "$work/err" || fail "$name: $(cat "$work/err")"
    echo "started, $name"
}

# A Wayland-only session, on a headless compositor.
weston --backend=headless-backend.so --socket=korvessa-wayland --idle-time=0 \
    >"$work/weston.log" 2>&1 &
started_pids+=("$!")
for _ in $(seq 100); do
    [[ -S "$XDG_RUNTIME_DIR/korvessa-wayland" ]] && break
    sleep 0.1
done
[[ -S "$XDG_RUNTIME_DIR/korvessa-wayland" ]] || fail "weston did not start: $(cat "$work/weston.log")"
stays_up "Wayland only" 3 WAYLAND_DISPLAY=korvessa-wayland

# A dead Wayland display beside a live X server: Qt falls back to X and the window opens. In a
# Wayland session Qt tries Wayland first, and what that try said must not reach the user.
start_xvfb
display=$x_display
silent() {
    [[ ! -s "$work/err" ]] || fail "$1: wrote to standard error: $(cat "$work/err")"
}
stays_up "dead Wayland display beside X" 3 DISPLAY="$display" WAYLAND_DISPLAY=korvessa-none
silent "dead Wayland display beside X"
stays_up "Wayland session with a dead display, beside X" 3 DISPLAY="$display" \
    WAYLAND_DISPLAY=korvessa-none XDG_SESSION_TYPE=wayland
silent "Wayland session with a dead display, beside X"
stays_up "Wayland session without a Wayland display, beside X" 3 DISPLAY="$display" \
    XDG_SESSION_TYPE=wayland
silent "Wayland session without a Wayland display, beside X"
DISPLAY="$display" timeout 20 xdotool search --sync --onlyvisible \
    --name '^Korvessa D6 NPC generator Ver\. 1\.2$' >/dev/null || fail "no main window on X"
echo "startup test passed"
