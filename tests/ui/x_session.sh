# Shared by the tests that start the real program on a virtual display: a scratch folder, the
# processes they start (stopped again on exit, last started first), and the X server itself.
# Sourced by a script that has already set -euo pipefail.
work=$(mktemp -d)
started_pids=()
cleanup() {
    local status=$?
    local index
    for ((index = ${#started_pids[@]} - 1; index >= 0; index--)); do
        kill "${started_pids[index]}" 2>/dev/null || true
        wait "${started_pids[index]}" 2>/dev/null || true
    done
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# start_xvfb [XVFB-ARGUMENT...]: starts an Xvfb of its own (a 1024x768 screen of 24-bit colour
# unless told otherwise), which picks a free display number itself and writes it to the
# descriptor given, and sets `x_display` to that display (":N").
start_xvfb() {
    local arguments=("$@")
    ((${#arguments[@]})) || arguments=(-screen 0 1024x768x24)
    rm -f "$work/display"
    exec 3>"$work/display"
    Xvfb -displayfd 3 -nolisten tcp "${arguments[@]}" >"$work/xvfb.log" 2>&1 &
    started_pids+=("$!")
    exec 3>&-
    for _ in $(seq 100); do
        [[ -s "$work/display" ]] && break
        sleep 0.1
    done
    [[ -s "$work/display" ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    x_display=":$(head -n1 "$work/display")"
}

# use_virtual_display [WIDTHxHEIGHT]: starts Xvfb (1024x768 unless told, 24-bit colour) and
# makes it the display for everything started from here, with no Wayland display or chosen
# platform to go to instead.
use_virtual_display() {
    start_xvfb -screen 0 "${1:-1024x768}x24"
    export DISPLAY=$x_display
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

# start_program PROGRAM: starts the program on $DISPLAY, sets `program_pid` and sets `window` to
# its main window once that is shown.
start_program() {
    "$1" >"$work/program.log" 2>&1 &
    program_pid=$!
    started_pids+=("$program_pid")
    window=$(timeout 20 xdotool search --sync --onlyvisible \
        --name '^Korvessa D6 NPC generator Ver\. 1\.2$' | head -n1) ||
        fail "no main window: $(cat "$work/program.log")"
}

# start_accessibility_desktop: a session bus of its own, the accessibility bus and its registry
# (the bus launcher finds the session bus) and a window manager that gives focus; Qt's bridge
# starts whether or not a screen reader says it runs. Sets `launcher_pid`.
start_accessibility_desktop() {
    eval "$(dbus-launch --sh-syntax)"
    started_pids+=("$DBUS_SESSION_BUS_PID")
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
    launcher_pid=$!
    started_pids+=("$launcher_pid")
    openbox >"$work/openbox.log" 2>&1 &
    started_pids+=("$!")
    sleep 1
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
}

# stop_accessibility_bus_on_exit: the accessibility bus and the registry its launcher started
# are stopped on exit with the rest.
stop_accessibility_bus_on_exit() {
    local child
    for child in $(pgrep -P "$launcher_pid" || true); do
        started_pids+=($(pgrep -P "$child" || true) "$child")
    done
}
