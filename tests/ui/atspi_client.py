#!/usr/bin/python3
"""Reads the running program over the accessibility bus, as a screen reader does.

Drives it with xdotool and AT-SPI actions and checks what crosses the bus: attribute runs that
hold the offset asked about, text-change events for typing, Generate and "Clear text" with
offsets and lengths that match the text, text by boundary against the text the clipboard
returns, and no caret events while scrolling. Prints the time of each kind of query on a small
and a 32767-sheet text (figures, not checks).

Usage: atspi_client.py WINDOW_ID   (the main window, for xdotool)
"""
import statistics
import subprocess
import sys
import time

from atspi_support import (Atspi, check, failures, find, find_program, finish, pump,
                           xdotool)

window = sys.argv[1]


events = []


def on_event(event):
    events.append((event.type, event.source, event.detail1, event.detail2, event.any_data))


listener = Atspi.EventListener.new(on_event)
for kind in ("object:text-changed", "object:text-caret-moved", "object:text-selection-changed"):
    listener.register(kind)

program = find_program()
box = find(program, "Character sheets")
count = find(program, "Number of characters", "text")
generate = find(program, "Generate", "push button")
clear = find(program, "Clear text", "push button")
plus = find(program, "One more character", "push button")


def press(button):
    button.do_action(0)


def text_of(accessible):
    return accessible.get_text(0, -1)


def changes_of(source):
    return [(kind, start, length, data) for kind, origin, start, length, data in events
            if kind.startswith("object:text-changed") and origin == source]


def set_count(value):
    # Through the count box's editable text, as a screen reader's user would type it.
    count.set_text_contents(value)
    pump(0.2)


def run(sheets, wait=1.0):
    set_count(str(sheets))
    events.clear()
    press(generate)
    pump(wait)


# --- States and interfaces ---------------------------------------------------------------
states = box.get_state_set()
check(states.contains(Atspi.StateType.EDITABLE), "the output box is not editable")
check(states.contains(Atspi.StateType.MULTI_LINE), "the output box is not multi-line")
check(box.get_editable_text_iface() is not None, "the output box has no editable text")
check(not count.get_state_set().contains(Atspi.StateType.MULTI_LINE),
      "the count box says it is multi-line")

# --- Attribute runs -----------------------------------------------------------------------
run(3)
full = text_of(box)
check(len(full) > 1000, f"three sheets gave only {len(full)} characters")
for accessible, offsets in ((box, (0, 1, 30, len(full) // 2, len(full) - 1)), (count, (0,))):
    for offset in offsets:
        _, start, end = Atspi.Text.get_attribute_run(accessible, offset, False)
        check(start <= offset < end,
              f"attribute run ({start}, {end}) does not hold {offset} in {accessible.get_name()}")
set_count("32767")
_, start, end = Atspi.Text.get_attribute_run(count, 4, False)
check((start, end) == (0, 5), f"the count box's run is ({start}, {end}), not (0, 5)")

# --- Generate and Clear text: one removal of the old text, one insertion of the new --------
run(2)
old = full
changes = changes_of(box)
full = text_of(box)
check([c[0] for c in changes] == ["object:text-changed:delete", "object:text-changed:insert"],
      f"Generate told {[c[0] for c in changes]}")
if len(changes) == 2:
    check(changes[0][1:] == (0, len(old), old), "the removal does not match the old text")
    check(changes[1][1:] == (0, len(full), full), "the insertion does not match the new text")
events.clear()
press(clear)
pump(0.5)
changes = changes_of(box)
check([c[1:3] for c in changes] == [(0, len(full))], f"Clear text told {changes}")
check(Atspi.Text.get_character_count(box) == 0, "Clear text left text")

# --- Typing, deleting, pasting ------------------------------------------------------------
run(1)
full = text_of(box)
box.grab_focus()
pump(0.3)
Atspi.Text.set_caret_offset(box, 6)
pump(0.3)
events.clear()
xdotool("key", "--window", window, "a", "b", "BackSpace", "Return")
pump(0.5)
changes = changes_of(box)
expected = [("object:text-changed:insert", 6, 1, "a"), ("object:text-changed:insert", 7, 1, "b"),
            ("object:text-changed:delete", 7, 1, "b"),
            ("object:text-changed:insert", 7, 2, "\r\n")]
check(changes == expected, f"typing told {changes}")
after = text_of(box)
check(after == full[:6] + "a\r\n" + full[6:], "the text after typing is not what was typed")

# --- Text by boundary against the text the clipboard returns -------------------------------
run(5)
box.grab_focus()
pump(0.2)
xdotool("key", "--window", window, "ctrl+a", "ctrl+c")
pump(0.5)
copied = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                        timeout=30, check=True).stdout.decode("utf-8")
full = text_of(box)
check(copied == full, "the text over the bus differs from the clipboard's")
length = len(copied)
kinds = {"char": Atspi.TextBoundaryType.CHAR, "word": Atspi.TextBoundaryType.WORD_START,
         "sentence": Atspi.TextBoundaryType.SENTENCE_START,
         "line": Atspi.TextBoundaryType.LINE_START}
for name, kind in kinds.items():
    for offset in range(0, length, 97):
        found = Atspi.Text.get_text_at_offset(box, offset, kind)
        piece, start, end = found.content, found.start_offset, found.end_offset
        check(start <= offset < end and copied[start:end] == piece,
              f"{name} at {offset}: {piece!r} ({start}, {end})")
        if name == "char":
            check(piece == copied[offset] or piece == "\r\n", f"char at {offset}: {piece!r}")
        if name == "line":
            check("\n" not in piece[:-1], f"line at {offset} spans a line break: {piece!r}")
# The rows, one after the other, make up the text.
offset, rows = 0, []
while offset < length:
    found = Atspi.Text.get_text_at_offset(box, offset, Atspi.TextBoundaryType.LINE_START)
    check(found.start_offset == offset, f"the row at {offset} starts at {found.start_offset}")
    rows.append(found.content)
    offset = found.end_offset
check("".join(rows) == copied, "the rows do not make up the text")
print(f"{len(rows)} rows for {copied.count(chr(10))} lines in a 5-sheet run")

# --- No caret events while scrolling ------------------------------------------------------
run(300, 2.0)
box.grab_focus()
pump(0.3)
events.clear()
xdotool("mousemove", "--window", window, "150", "300")
for _ in range(6):
    xdotool("click", "5")
    pump(0.05)
xdotool("click", "4")
pump(0.5)
moved = [e for e in events if e[0] == "object:text-caret-moved"]
check(not moved, f"scrolling sent {len(moved)} caret events")
xdotool("key", "--window", window, "shift+Down")
pump(0.3)
events.clear()
for _ in range(4):
    xdotool("click", "5")
    pump(0.05)
pump(0.3)
check(not events, f"scrolling with a selection sent {[e[0] for e in events]}")


# --- Call times -------------------------------------------------------------------------------
def timed(call, repeat=7):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        call()
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times), max(times)


def report_times(label):
    length = Atspi.Text.get_character_count(box)
    print(f"{label}: {length} characters")
    for name, kind in kinds.items():
        medians, worst = [], 0.0
        for where in (0, length // 3, length // 2, length - 2):
            for call in (Atspi.Text.get_text_at_offset, Atspi.Text.get_text_before_offset,
                         Atspi.Text.get_text_after_offset):
                median, highest = timed(lambda: call(box, where, kind))
                medians.append(median)
                worst = max(worst, highest)
        print(f"  {name:9} at/before/after, start to end: median {statistics.median(medians):.2f}"
              f" ms, worst {worst:.2f} ms", flush=True)
    for name, call in (("attribute run", lambda: Atspi.Text.get_attribute_run(box, length // 2,
                                                                              False)),
                       ("character count", lambda: Atspi.Text.get_character_count(box)),
                       ("caret offset", lambda: Atspi.Text.get_caret_offset(box)),
                       ("character extents",
                        lambda: Atspi.Text.get_character_extents(box, length // 2,
                                                                 Atspi.CoordType.SCREEN))):
        median, highest = timed(call)
        print(f"  {name:17}: median {median:.2f} ms, worst {highest:.2f} ms")
    # What a screen reader does at each caret move: the line at the caret.
    box.grab_focus()
    pump(0.2)
    Atspi.Text.set_caret_offset(box, length // 2)
    pump(0.3)
    line_times = []
    for key in ["Down"] * 10 + ["Right"] * 10:
        events.clear()
        xdotool("key", "--window", window, key)
        pump(0.1)
        start = time.perf_counter()
        caret = Atspi.Text.get_caret_offset(box)
        Atspi.Text.get_text_at_offset(box, caret, Atspi.TextBoundaryType.LINE_START)
        Atspi.Text.get_text_at_offset(box, caret, Atspi.TextBoundaryType.WORD_START)
        Atspi.Text.get_text_at_offset(box, caret, Atspi.TextBoundaryType.CHAR)
        line_times.append((time.perf_counter() - start) * 1000)
    print(f"  caret, line, word and character after a key: median "
          f"{statistics.median(line_times):.2f} ms, worst {max(line_times):.2f} ms")


report_times("300 sheets")
started = time.perf_counter()
run(32767, 0.0)
while Atspi.Text.get_character_count(box) < 1000000:
    check(time.perf_counter() - started < 60, "no 32767-sheet run within a minute")
    if failures:
        sys.exit(f"{len(failures)} checks failed")
    pump(0.05)
print(f"32767 sheets shown over the bus {(time.perf_counter() - started) * 1000:.0f} ms after "
      "Generate was pressed")
pump(2.0)
changes = changes_of(box)
check(len(changes) == 2 and changes[1][0] == "object:text-changed:insert" and changes[1][1] == 0,
      f"a large Generate told {[(c[0], c[1], c[2]) for c in changes]}")
if len(changes) == 2:
    print(f"  its insertion carried {changes[1][2]} characters")
report_times("32767 sheets")

finish("accessibility bus test passed")
