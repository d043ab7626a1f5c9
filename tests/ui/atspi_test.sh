#!/usr/bin/env bash
# The program as a screen reader reads it: on a virtual display with a session bus of its own,
# the accessibility bus and its registry, and a window manager that gives focus, a client reads
# the program over the bus and drives it (atspi_client.py, or the client named second).
# Usage: atspi_test.sh PROGRAM [CLIENT]
set -euo pipefail
program=$1
client=${2:-atspi_client.py}
here=$(dirname "${BASH_SOURCE[0]}")
exec </dev/null

source "$here/x_session.sh"

use_virtual_display

# A session bus of its own; the accessibility bus launcher finds it there.
eval "$(dbus-launch --sh-syntax)"
started_pids+=("$DBUS_SESSION_BUS_PID")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
launcher_pid=$!
started_pids+=("$launcher_pid")
openbox >"$work/openbox.log" 2>&1 &
started_pids+=("$!")
sleep 1

# Qt's bridge starts whether or not a screen reader says it runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
start_program "$program"

status=0
timeout 300 /usr/bin/python3 "$here/$client" "$window" || status=$?
# The accessibility bus and the registry it started go with the test.
for child in $(pgrep -P "$launcher_pid" || true); do
    started_pids+=($(pgrep -P "$child" || true) "$child")
done
kill -0 "$program_pid" || fail "the program ended: $(cat "$work/program.log")"
exit "$status"
