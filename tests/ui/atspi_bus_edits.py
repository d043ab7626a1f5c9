#!/usr/bin/python3
"""Edits the running program's output box over the accessibility bus, as any program may.

Checks that a bus edit keeps the box's rules: offsets past either end stay in the text, an
insertion is one undo step, a paste and a set of the whole text get CR LF line breaks and keep
a NUL where the bus can carry one (a paste reads the clipboard inside the program). Then, after
a 32767-sheet Generate with the program's address space limited to a little more than it holds,
edits of 8 and 10 MB over the bus are refused with the box's sentence, and the program and its
text survive them.

Usage: atspi_bus_edits.py WINDOW_ID   (the main window, for xdotool)
"""
import subprocess
import sys
import time

from atspi_support import (Atspi, GLib, alive, check, find, find_program, finish,
                           limit_address_space, pump, pump_until, xdotool)

window = sys.argv[1]
refusal = "There is not enough memory for that edit, so the text is as it was"

# Edits of tens of megabytes take longer than the library's default wait for an answer.
Atspi.set_timeout(120000, 120000)


def showing(root, words):
    """How many objects under root are named with a text that holds words (a message box's text
    is the name of its label)."""
    found = 0
    stack = [root]
    while stack:
        node = stack.pop()
        found += words in (node.get_name() or "")
        for index in reversed(range(node.get_child_count())):
            child = node.get_child_at_index(index)
            if child is not None:
                stack.append(child)
    return found


program = find_program()
pid = program.get_process_id()
box = find(program, "Character sheets")
count = find(program, "Number of characters", "text")
generate = find(program, "Generate", "push button")
if None in (box, count, generate):
    sys.exit("FAIL: the output box, the count box or Generate is not on the bus")


def characters():
    return Atspi.Text.get_character_count(box)


def text_of():
    return Atspi.Text.get_text(box, 0, -1)


def run(sheets):
    count.set_text_contents(str(sheets))
    pump(0.2)
    generate.do_action(0)
    pump(1.0)


def set_text(text):
    Atspi.EditableText.set_text_contents(box, text)
    pump(0.3)


def key(*keys):
    box.grab_focus()
    pump(0.2)
    xdotool("key", "--window", window, *keys)
    pump(0.5)


# --- Offsets past either end stay in the text ------------------------------------------------
set_text("0123456789")
n = characters()
check(text_of() == "0123456789", f"set contents gave {text_of()!r}")
Atspi.EditableText.delete_text(box, n + 1, n)
check(text_of() == "0123456789", f"deleting ({n + 1}, {n}) left {text_of()!r}")
Atspi.EditableText.delete_text(box, n - 5, n + 1)
check(text_of() == "01234", f"deleting ({n - 5}, {n + 1}) left {text_of()!r}")
Atspi.EditableText.insert_text(box, 2147483647, "C", 1)
check(text_of() == "01234C", f"inserting at 2147483647 gave {text_of()!r}")

# --- An insertion is one undo step ------------------------------------------------------------
set_text("start")
Atspi.EditableText.insert_text(box, 5, "A", 1)
Atspi.EditableText.insert_text(box, 6, "B", 1)
check(text_of() == "startAB", f"two insertions gave {text_of()!r}")
key("ctrl+z")
check(pump_until(lambda: text_of() == "startA"),
      f"one undo after two insertions left {text_of()!r}")
key("ctrl+z")
check(pump_until(lambda: text_of() == "start"),
      f"two undos after two insertions left {text_of()!r}")

# --- Line breaks as a paste makes them, and a NUL where the bus can carry one -----------------
set_text("x\ny\rz")
check(text_of() == "x\r\ny\r\nz", f"set contents of bare line breaks gave {text_of()!r}")
set_text("[]")
# A paste over the bus reads the clipboard inside the program, where a NUL survives; the bus
# itself carries no NUL, so the pasted bytes are read back through a copy.
feeder = subprocess.Popen(["xclip", "-quiet", "-i", "-selection", "clipboard"],
                          stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
feeder.stdin.write(b"a\0b\nc")
feeder.stdin.close()
pump(0.5)
Atspi.EditableText.paste_text(box, 1)
pump(0.5)
feeder.kill()
feeder.wait()
check(characters() == 8, f"the paste of a, NUL, b, LF, c left {characters()} characters")
Atspi.Text.set_selection(box, 0, 0, characters())
key("ctrl+c")


def clipboard():
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                          timeout=30).stdout


check(pump_until(lambda: clipboard() == b"[a\0b\r\nc]"),
      f"the paste over the bus gave {clipboard()!r}")

# --- Large edits short of memory ----------------------------------------------------------------
run(32767)
started = time.monotonic()
while characters() < 1000000 and time.monotonic() - started < 60:
    pump(0.1)
pump(3.0)
n = characters()
check(n > 1000000, f"a 32767-sheet run gave {n} characters")
head = Atspi.Text.get_text(box, 0, 200)
tail = Atspi.Text.get_text(box, n - 200, n)


def try_large_edit(name, edit):
    told = showing(program, refusal)
    try:
        edit()
    except GLib.Error as error:
        print(f"{name}: the bus answered {error.message}")
    pump(1.0)
    if not alive(pid):
        sys.exit(f"FAIL: the program ended after {name}")
    check(characters() == n, f"{name} changed the text to {characters()} characters")
    check(Atspi.Text.get_text(box, 0, 200) == head and Atspi.Text.get_text(box, n - 200, n) == tail,
          f"{name} changed the text")
    check(showing(program, refusal) == told + 1, f"{name} was not refused with the box's sentence")


limit_address_space(pid, 20 << 20)
try_large_edit("setting the contents to 8 MB",
               lambda: Atspi.EditableText.set_text_contents(box, "x" * (8 << 20)))
# Qt's bridge makes two UTF-16 copies of an insertion before the box sees it, 40 MB for this
# one, which is more than the program could survive at the margin above.
limit_address_space(pid, 100 << 20)
try_large_edit("inserting 10 MB",
               lambda: Atspi.EditableText.insert_text(box, n, "I" * 10485760, 10485760))
# With 20 MB to spare, the same insertion cannot be made. Where memory runs out decides what the
# user hears of it: in Qt's bridge, before the box sees the request, the program says that a
# screen reader's request went unanswered; if the bridge's copies still find room (malloc may
# find it in the heap of a thread that has ended), the box refuses the edit with its own
# sentence; on Qt's bus thread, before the request reaches the window, the caller is answered
# with an error and nothing is shown. Whichever it is, the program goes on with its text, the
# caller is answered, and at most one sentence is shown.
limit_address_space(pid, 20 << 20)
reader_refusal = "A screen reader asked for more text than the memory left can carry"


def refusals():
    return showing(program, reader_refusal) + showing(program, refusal)


said_before = refusals()
answered_with_error = False
try:
    Atspi.EditableText.insert_text(box, n, "I" * 10485760, 10485760)
except GLib.Error as error:
    answered_with_error = True
    print(f"inserting 10 MB with 20 MB to spare: the bus answered {error.message}")
# A sentence is shown once the program has given up on the request: later on a loaded machine.
told = pump_until(lambda: refusals() > said_before, 10.0)
pump(0.5)
print(f"inserting 10 MB with 20 MB to spare: {refusals() - said_before} sentence(s) shown")
if not alive(pid):
    sys.exit("FAIL: the program ended after inserting 10 MB with 20 MB to spare")
check(characters() == n and Atspi.Text.get_text(box, n - 200, n) == tail,
      "inserting 10 MB with 20 MB to spare changed the text")
check(told or answered_with_error,
      "inserting 10 MB with 20 MB to spare was neither told nor answered with an error")
check(refusals() <= said_before + 1, "inserting 10 MB with 20 MB to spare was told more than once")

# A paste over the bus reads the clipboard inside the program: 5 MB of it with 40 MB to spare.
limit_address_space(pid, 40 << 20)
feeder = subprocess.Popen(["xclip", "-quiet", "-i", "-selection", "clipboard"],
                          stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
feeder.stdin.write(b"P" * (5 << 20))
feeder.stdin.close()
pump(0.5)
try_large_edit("pasting 5 MB", lambda: Atspi.EditableText.paste_text(box, n))
feeder.kill()
feeder.wait()

# An insertion whose length says far more than its text: Qt's bridge may make a string that
# long before the box sees it; whatever it makes of it, the program and its text go on.
limit_address_space(pid, 160 << 20)
try:
    Atspi.EditableText.insert_text(box, 0, "x", 200000000)
except GLib.Error as error:
    print(f"inserting with a length of 200000000: the bus answered {error.message}")
pump(1.0)
if not alive(pid):
    sys.exit("FAIL: the program ended after an insertion with a length of 200000000")
check(Atspi.Text.get_text(box, characters() - 200, characters()) == tail,
      "an insertion with a length of 200000000 changed the end of the text")
check(characters() in (n, n + 1),
      f"an insertion with a length of 200000000 left {characters()} characters, not {n} or "
      f"{n + 1}")

finish("bus edits test passed")
