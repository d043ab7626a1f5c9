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

start_accessibility_desktop
start_program "$program"

status=0
timeout 300 /usr/bin/python3 "$here/$client" "$window" || status=$?
stop_accessibility_bus_on_exit
kill -0 "$program_pid" || fail "the program ended: $(cat "$work/program.log")"
exit "$status"
