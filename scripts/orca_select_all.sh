#!/usr/bin/env bash
# What Orca says when a screen-reader user selects a large run, beside gedit on the same text:
# the program (or gedit) on a virtual X server with the accessibility bus, Orca speaking to a
# null sound device, 32767 sheets generated over the bus, then rounds of Ctrl+A and Ctrl+Home,
# 4 s apart. Prints, per key, what Orca said and how long after the key. Orca's debug file is
# left out: it writes every selected text into it whole, which on a large text holds Orca up for
# minutes; what Orca speaks is logged instead by an orca-customizations.py in a scratch home.
# Without a PROGRAM it installs what is missing and builds the release tree first.
# Usage: orca_select_all.sh [PROGRAM]
# Environment: OPTIONS=random|longest (random), SHEETS (32767), TRIES (10), KEYS=held|fast
# (held: Ctrl down, the letter pressed and released, Ctrl up, as a user types; fast:
# `xdotool key ctrl+a`, which lets Ctrl go first), GEDIT_FILE=FILE (gedit on FILE instead),
# TEXT_OUT=FILE (the program's text after the run, for gedit).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exec </dev/null

if (($# == 0)); then
    "$root/scripts/build.sh" listen
    program=$root/build/release/ui/korvessa-npc-generator
else
    "$root/scripts/setup.sh" run listen
    program=$(realpath "$1")
fi

source "$root/tests/ui/x_session.sh"
use_virtual_display 1600x1000

# Orca, speech-dispatcher and the sound library read their settings from a home of their own.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME/orca"
echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
cp /etc/speech-dispatcher/speechd.conf "$XDG_CONFIG_HOME/speech-dispatcher/"
echo 'AudioOutputMethod "alsa"' >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
export ORCA_SPEECH_LOG=$work/speech.log
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'PYTHON'
import os, time
import orca.debug as debug
log = open(os.environ["ORCA_SPEECH_LOG"], "a", buffering=1)
def println(level, text="", timestamp=False):
    text = str(text)
    if text.startswith("SPEECH OUTPUT") or "Did not receive" in text:
        log.write("%.3f %s\n" % (time.time(), text[:200].replace("\n", " ")))
debug.println = println
PYTHON

start_accessibility_desktop
orca --replace >"$work/orca.log" 2>&1 &
started_pids+=("$!")
# Orca speaks "Screen reader on" once it listens.
for _ in $(seq 300); do
    grep -q "Screen reader on" "$ORCA_SPEECH_LOG" 2>/dev/null && break
    sleep 0.1
done
grep -q "Screen reader on" "$ORCA_SPEECH_LOG" || fail "Orca did not start: $(cat "$work/orca.log")"
# A window that comes up while Orca still sets itself up may not be followed.
sleep 5

if [[ -n "${GEDIT_FILE:-}" ]]; then
    gedit --new-window "$GEDIT_FILE" >"$work/gedit.log" 2>&1 &
    started_pids+=("$!")
    what=gedit
else
    start_program "$program"
    what=program
fi
# The newest window takes the focus, as it would on a desktop.
sleep 3
newest=$(xdotool search --sync --onlyvisible --name . | tail -n1)
xdotool windowactivate --sync "$newest" 2>/dev/null || true
status=0
/usr/bin/python3 "$root/scripts/orca_select_all.py" "$what" "$ORCA_SPEECH_LOG" || status=$?
stop_accessibility_bus_on_exit
# Orca starts speech-dispatcher on its own, away from this script's processes.
for pid in $(pgrep -f speech-dispatcher || true); do
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "HOME=$HOME"; then
        kill "$pid" 2>/dev/null || true
    fi
done
exit "$status"
