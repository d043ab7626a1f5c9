#!/usr/bin/env bash
# Where no session bus runs (a virtual display, a remote shell), the program writes no file and
# starts no process, though Qt asks for the session bus at start: traced with strace through a
# start, a run, a copy and the end, nothing is created, renamed or executed but the program
# itself, and the home and runtime folders stay empty. Where the user's bus runs in the runtime
# folder without its address in the environment, the program still finds and uses it.
# Usage: session_bus_test.sh PROGRAM
set -euo pipefail
program=$1
exec </dev/null

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

use_virtual_display
export HOME="$work/home"
mkdir "$HOME"
unset DBUS_SESSION_BUS_ADDRESS

traced_calls=creat,open,openat,mkdir,mkdirat,rename,renameat,renameat2,link,linkat,symlink
traced_calls+=,symlinkat,mknod,mknodat,execve,execveat,bind,connect

# run_traced NAME: starts the program under strace, runs and copies 300 sheets, ends it with
# SIGTERM and leaves the trace in $work/NAME.trace.
run_traced() {
    local trace="$work/$1.trace"
    strace -f -qq -o "$trace" -e trace="$traced_calls" "$program" >"$work/program.log" 2>&1 &
    local tracer=$!
    started_pids+=("$tracer")
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible \
        --name '^Korvessa D6 NPC generator Ver\. 1\.2$' | head -n1) ||
        fail "$1: no main window: $(cat "$work/program.log")"
    local pid
    pid=$(pgrep -P "$tracer") || fail "$1: the traced program is gone"
    # The count box sits at (576, 320); "Generate" at (552, 520); the output box at (8, 16).
    xdotool mousemove --window "$window" 592 337 click 1 key --window "$window" ctrl+a
    xdotool type --window "$window" 300
    xdotool mousemove --window "$window" 600 544 click 1 sleep 0.5
    xdotool mousemove --window "$window" 150 300 click 1 key --window "$window" ctrl+a ctrl+c
    sleep 0.5
    [[ $(timeout 10 xclip -o -selection clipboard | head -c 6) == "NAME: " ]] ||
        fail "$1: nothing copied"
    local children
    children=$(pgrep -P "$pid" || true)
    [[ -z $children ]] || fail "$1: the program started $(ps -o args= -p "$children")"
    kill -TERM "$pid"
    timeout 20 bash -c "while kill -0 $pid 2>/dev/null; do sleep 0.1; done" ||
        fail "$1: the program did not end"
    # Anything else the program started may still run, and strace with it: end it, then say so.
    if grep 'execve(' "$trace" | grep -qv "^$pid "; then
        local other
        for other in $(awk -v program="$pid" '$1 != program {print $1}' "$trace" | sort -u); do
            kill "$other" 2>/dev/null || true
        done
        fail "$1: the program started $(grep 'execve(' "$trace" | grep -v "^$pid ")"
    fi
    timeout 20 bash -c "while kill -0 $tracer 2>/dev/null; do sleep 0.1; done" ||
        fail "$1: strace did not end"
}

run_traced no-bus
trace="$work/no-bus.trace"
# Every call that made something: a file or folder created, renamed or linked, a socket bound
# to a path, a program started. Failed calls return -1; opening an existing file without
# O_CREAT makes nothing.
made=$(grep -E '(O_CREAT|creat\(|mkdir|rename|link\(|linkat\(|mknod|bind\(|execve)' "$trace" |
    grep -v -- '= -1 ' | grep -v 'resumed>' || true)
executed=$(grep -c 'execve(' <<<"$made" || true)
[[ $executed == 1 ]] || fail "programs started: $(grep 'execve(' <<<"$made")"
made=$(grep -v 'execve(' <<<"$made" || true)
[[ -z $made ]] || fail "made without a session bus: $made"
[[ -z $(ls -A "$HOME") ]] || fail "written to the home folder: $(find "$HOME")"
[[ -z $(ls -A "$XDG_RUNTIME_DIR") ]] ||
    fail "written to the runtime folder: $(find "$XDG_RUNTIME_DIR")"
! pgrep -x dbus-launch -a | grep -q -- "$x_display" || fail "a bus helper runs for $x_display"
echo "no session bus: nothing made, nothing started"

# The user's own bus in the runtime folder, its address nowhere in the environment.
dbus-daemon --session --nofork --nopidfile --address="unix:path=$XDG_RUNTIME_DIR/bus" \
    >"$work/dbus.log" 2>&1 &
started_pids+=("$!")
for _ in $(seq 100); do
    [[ -S "$XDG_RUNTIME_DIR/bus" ]] && break
    sleep 0.1
done
[[ -S "$XDG_RUNTIME_DIR/bus" ]] || fail "dbus-daemon did not start: $(cat "$work/dbus.log")"
run_traced user-bus
grep -q "connect(.*\"$XDG_RUNTIME_DIR/bus\".* = 0" "$work/user-bus.trace" ||
    fail "the program did not use the user's bus"
echo "session bus test passed"
