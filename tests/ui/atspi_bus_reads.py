#!/usr/bin/python3
"""Reads the output box over the accessibility bus the way a careless or hostile client would.

Checks that every read gives the text a screen reader can use: offsets beyond either end stand for
that end (never for the start), a NUL reaches the reader as a visible stand-in so that the
character count and the text agree, the word query takes a word's trailing blanks, the extents of
ranges reaching far beyond the text come back, and a whole-text query on a 32767-sheet run under
an address-space limit leaves the program running with its text intact. Prints the time of the
whole-text query and of the extents queries (figures, not checks).

Usage: atspi_bus_reads.py WINDOW_ID   (the main window, for xdotool)
"""
import statistics
import subprocess
import sys
import time

from atspi_support import (Atspi, GLib, alive, check, find, find_program, finish,
                           limit_address_space, unlimit_address_space, xdotool)

window = sys.argv[1]
# The longest any call or condition is waited for; only a fault takes this long.
patience = 120.0


def wait_for(condition, what):
    """Runs the event loop until condition() holds; a failure after `patience` seconds."""
    context = GLib.MainContext.default()
    end = time.monotonic() + patience
    while not condition():
        if time.monotonic() > end:
            sys.exit(f"FAIL: {what}")
        context.iteration(False)
        time.sleep(0.005)


# Whole-text queries on a large run take longer than libatspi's default of 0.8 s for a reply.
Atspi.set_timeout(int(patience * 1000), int(patience * 1000))
program = find_program()
pid = program.get_process_id()
box = find(program, "Character sheets")
count = find(program, "Number of characters", "text")
generate = find(program, "Generate", "push button")
clear = find(program, "Clear text", "push button")
Text = Atspi.Text


def characters():
    return Text.get_character_count(box)


def whole():
    return Text.get_text(box, 0, -1)


def run(sheets):
    """A Generate of this many sheets, waited for until its text is in the box."""
    count.set_text_contents(str(sheets))
    wait_for(lambda: Text.get_text(count, 0, -1) == str(sheets), "the count was not taken")
    clear.do_action(0)
    wait_for(lambda: characters() == 0, "Clear text left text")
    generate.do_action(0)
    wait_for(lambda: characters() > 0, f"no text after a {sheets}-sheet Generate")


def paste(data):
    """Pastes these bytes with Ctrl+V in place of the whole text, through xclip."""
    feeder = subprocess.Popen(["xclip", "-i", "-selection", "clipboard", "-loops", "1"],
                              stdin=subprocess.PIPE)
    feeder.stdin.write(data)
    feeder.stdin.close()
    wait_for(lambda: subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"],
                                    capture_output=True).returncode == 0,
             "xclip did not take the clipboard")
    box.grab_focus()
    xdotool("key", "--window", window, "ctrl+a", "ctrl+v")
    wait_for(lambda: feeder.poll() is not None, "the box did not paste")


# --- NUL and bytes that are no UTF-8 reach the reader as stand-ins of the same length ------
insertions = []
listener = Atspi.EventListener.new(
    lambda event: insertions.append((event.source, event.detail2, event.any_data)))
listener.register("object:text-changed:insert")
cases = [
    (b"abc\0def-after-nul", "abc\u2400def-after-nul"),
    (b"\0x\0\r\n\0y", "\u2400x\u2400\r\n\u2400y"),
    (b"Twi\xc2\xb4lek\0\xf0\x9f\x8e\xb2 d6", "Twi\u00b4lek\u2400\U0001F3B2 d6"),
]
for data, expected in cases:
    run(1)
    insertions.clear()
    paste(data)
    wait_for(lambda: characters() == len(expected.encode("utf-16-le")) // 2,
             f"the paste of {data!r} did not go in")
    n = characters()
    wait_for(lambda: any(origin == box for origin, _, _ in insertions), "the paste was not told")
    told = [(length, text) for origin, length, text in insertions if origin == box]
    check(told == [(n, expected)], f"the paste of {data!r} was told as {told}")
    check(whole() == expected, f"{data!r} reads as {whole()!r}")
    check(len(whole().encode("utf-16-le")) // 2 == n,
          f"{data!r}: {n} characters but getText gives {whole()!r}")
    line = Text.get_text_at_offset(box, 0, Atspi.TextBoundaryType.LINE_START).content
    check(expected.startswith(line) and "\u2400" in line, f"{data!r}: the first line is {line!r}")
    char = Text.get_text_at_offset(box, expected.index("\u2400"), Atspi.TextBoundaryType.CHAR)
    check(char.content == "\u2400", f"{data!r}: the NUL reads as {char.content!r}")

# --- Offsets out of range stand for the nearer end of the text --------------------------------
run(3)
full = whole()
n = characters()
check(len(full) == n, f"{n} characters but getText gives {len(full)}")
ranges = [
    ((0, n + 1), full),
    ((0, 2147483647), full),
    ((n - 5, n + 1), full[-5:]),
    ((-7, 4), full[:4]),
    ((n + 1, n + 9), ""),
    ((n + 1, n), ""),
    ((5, 2), ""),
]
for (start, end), expected in ranges:
    got = Text.get_text(box, start, end)
    check(got == expected, f"getText({start}, {end}) gives {got[:40]!r}... ({len(got)} characters)")
for asked, expected in ((n + 100, n), (2147483647, n), (-3, 0), (n // 2, n // 2)):
    Text.set_caret_offset(box, asked)
    check(Text.get_caret_offset(box) == expected,
          f"the caret set to {asked} is at {Text.get_caret_offset(box)}, not {expected}")
Text.set_selection(box, 0, n - 5, n + 100)
selection = Text.get_selection(box, 0)
check((selection.start_offset, selection.end_offset) == (n - 5, n),
      f"a selection to beyond the end is {selection.start_offset}..{selection.end_offset}")
found = Text.get_text_at_offset(box, n + 3, Atspi.TextBoundaryType.CHAR)
check(found.content == "", f"the character beyond the end is {found.content!r}")
check(full == whole(), "reading beyond the end changed the text")

# --- Words take their trailing blanks, up to their line's end -----------------------------
paste(b"Eyestalks 3D+1\r\n\r\nTiny.  Next")
found = Text.get_text_at_offset(box, 2, Atspi.TextBoundaryType.WORD_START)
check((found.content, found.start_offset) == ("Eyestalks ", 0),
      f"the word at 2 is {found.content!r} from {found.start_offset}")
found = Text.get_text_at_offset(box, 17, Atspi.TextBoundaryType.WORD_START)
check((found.content, found.start_offset) == ("\r\n", 16),
      f"the word at the blank line is {found.content!r} from {found.start_offset}")
found = Text.get_text_after_offset(box, 18, Atspi.TextBoundaryType.WORD_START)
check((found.content, found.start_offset) == ("Next", 25),
      f"the word after the blank line is {found.content!r} from {found.start_offset}")


# --- Extents of ranges that reach beyond the text ------------------------------------------
def timed(call):
    start = time.perf_counter()
    result = call()
    return result, (time.perf_counter() - start) * 1000


def extents_of(start, end):
    """getRangeExtents, its time, and the error it was answered with, if any."""
    began = time.perf_counter()
    try:
        found = Text.get_range_extents(box, start, end, Atspi.CoordType.SCREEN)
        answer, error = (found.x, found.y, found.width, found.height), None
    except GLib.Error as failure:
        answer, error = None, failure.message
    ms = (time.perf_counter() - began) * 1000
    check(error is None or "Did not receive a reply" not in error,
          f"getRangeExtents({start}, {end}) had no answer within {patience:.0f} s")
    check(alive(pid), f"getRangeExtents({start}, {end}) ended the program")
    outcome = f"refused ({error})" if error else f"{answer}"
    print(f"getRangeExtents({start}, {end}) on {characters()} characters: {ms:.0f} ms, {outcome}",
          flush=True)
    return answer


run(3)
n = characters()
inside = extents_of(0, n)
check(inside is not None and inside[2] > 0 and inside[3] > 0, f"the text's extents are {inside}")
# Beyond the end as far as a reader may ask, the text's own extents; further, no freeze.
for start, end in ((0, n + 1000), (0, -1)):
    check(extents_of(start, end) == inside, f"getRangeExtents({start}, {end}) is not the text's")
for start, end in ((0, 2147483647), (n - 1, 2147483647), (-2147483648, 5)):
    extents_of(start, end)
check(extents_of(0, n) == inside, "the extents differ after the long queries")
for offset in (0, n // 2, n - 1):
    _, ms = timed(lambda: [Text.get_character_extents(box, offset, Atspi.CoordType.SCREEN)
                           for _ in range(100)])
    print(f"character extents at {offset}: {ms * 10:.0f} us a call", flush=True)

# --- The whole text of a 32767-sheet run: its time, then under a memory limit ---------------
run(32767)
n = characters()
full = whole()
check(len(full) == n, f"a 32767-sheet run has {n} characters but getText gives {len(full)}")
times = [timed(whole)[1] for _ in range(5)]
print(f"getText(0, -1) on {n} characters: median {statistics.median(times):.0f} ms, "
      f"fastest {min(times):.0f} ms, slowest {max(times):.0f} ms", flush=True)
for offset in (0, n // 2, n - 1):
    _, ms = timed(lambda: [Text.get_character_extents(box, offset, Atspi.CoordType.SCREEN)
                           for _ in range(100)])
    print(f"character extents at {offset} of {n}: {ms * 10:.0f} us a call", flush=True)
extents_of(0, -1)
extents_of(n - 1, 2147483647)


for margin_mb in (40, 100):
    limit_address_space(pid, margin_mb << 20)
    try:
        got, ms = timed(whole)
    except GLib.Error as error:
        got, ms = None, 0.0
        print(f"  margin {margin_mb} MB: the query was refused: {error.message}")
    unlimit_address_space(pid)
    check(alive(pid), f"getText(0, -1) with {margin_mb} MB to spare ended the program")
    if not alive(pid):
        break
    if got is not None:
        check(full.startswith(got), f"margin {margin_mb} MB: the answer is not the text's start")
        print(f"  margin {margin_mb} MB: {len(got)} of {n} characters in {ms:.0f} ms", flush=True)
    check(characters() == n and whole() == full,
          f"the text changed after a query with {margin_mb} MB to spare")

finish("bus reads test passed")
