#!/usr/bin/python3
"""The window's small controls as a screen reader meets them over the accessibility bus.

Tab and Shift+Tab, pressed with xdotool, stop in each option group at its selected option, all
the way round the window both ways; each group holds only its options, in order, so a reader's
child position counts them; "-" disabled at a count of 1 leaves the focus on the count; the
count box answers text by boundary at every offset, the end of the text and beyond it included,
and a range's extents however far the range reaches. Every call has a time limit, so a call
that hangs fails the test instead of stopping it. Prints the time of a range's extents on a
1,000-character count (a figure, not a check).

Usage: atspi_controls.py WINDOW_ID   (the main window, for xdotool)
"""
import subprocess
import sys
import time
import warnings

from atspi_support import Atspi, GLib, check, failures, find, find_program, finish, pump_until

# Screen readers still ask for text by boundary the older way, so the tests do too.
warnings.filterwarnings("ignore", category=DeprecationWarning)

window = sys.argv[1]
# A call that has no answer within this many milliseconds raises instead of waiting for good.
Atspi.set_timeout(5000, 15000)


focus_events = []


def on_focus(event):
    if event.detail1 == 1:
        focus_events.append(event.source.get_name())


listener = Atspi.EventListener.new(on_focus)
listener.register("object:state-changed:focused")

program = find_program()
generate = find(program, "Generate", "push button")
count = find(program, "Number of characters", "text")
plus = find(program, "One more character", "push button")
minus = find(program, "One character fewer", "push button")


def focus_on(accessible):
    if accessible.get_state_set().contains(Atspi.StateType.FOCUSED):
        return
    focus_events.clear()
    accessible.grab_focus()
    name = accessible.get_name()
    check(pump_until(lambda: focus_events and focus_events[-1] == name),
          f"{name!r} did not take the focus")


def key(name):
    """Presses a key and returns the name of the control the focus moved to."""
    focus_events.clear()
    subprocess.run(["xdotool", "key", "--window", window, name], check=True)
    if not pump_until(lambda: focus_events):
        return None
    # Let a focus that moves on at once arrive too.
    pump_until(lambda: False, 0.2)
    return focus_events[-1]


def press(accessible):
    accessible.do_action(0)


# Keys go to the window that has the focus. The window manager gives it to the program's as it
# appears, unless the program was there first; then it is given here.
if not pump_until(lambda: generate.get_state_set().contains(Atspi.StateType.FOCUSED), 5):
    print("the window had no focus; giving it", flush=True)
    subprocess.run(["xdotool", "windowfocus", window], check=False)
    check(pump_until(lambda: generate.get_state_set().contains(Atspi.StateType.FOCUSED), 20),
          "the window does not take the focus")
    if failures:
        sys.exit(f"{len(failures)} checks failed")

# --- Each option group holds its options and nothing else, in order ------------------------
groups = {
    "Species": ["Random", "Aqualish", "Barabel", "Bith", "Devaronian", "Duros", "Gamorian",
                "Givin", "Gran", "Human", "Ithorian", "Mon Calamari", "Quarren", "Rodian",
                "Sullustan", "Twi\u00b4lek", "Verpine", "Weequay", "Wookiee"],
    "Type": ["Random", "Bountyhunter/ Outlaw", "Doctor/Medic", "Force user", "Gambler",
             "Mechanic", "Merchant", "Pilot", "Savage", "Scout", "Shaman", "Smuggler/pirate",
             "Soldier", "Thief/agent"],
    "Experience": ["Trained", "Experinced", "Veteran", "Elite", "Minor hero/villan",
                   "Major hero/villan"],
}
frames = {}
for caption, options in groups.items():
    frame = frames[caption] = find(program, caption, "panel")
    children = [frame.get_child_at_index(index) for index in range(frame.get_child_count())]
    check([(child.get_name(), child.get_role_name()) for child in children] ==
          [(option, "radio button") for option in options],
          f"the {caption} group holds {[(c.get_name(), c.get_role_name()) for c in children]}")
    for index, child in enumerate(children):
        check(child.get_index_in_parent() == index,
              f"{child.get_name()!r} says it is child {child.get_index_in_parent()}, not {index}")


# --- Tab and Shift+Tab stop at each group's selected option ----------------------------------
def round_trip(selected):
    """Goes once round the window with Shift+Tab from "Generate", then with Tab, then with
    Shift+Tab again, and checks each stop; "-" is disabled at a count of 1."""
    forward = (["Character sheets"] + selected +
               ["Number of characters", "One more character", "No shamans or savages",
                "Mostly humans", "Read me", "Clear text", "Generate"])
    backward = forward[-2::-1] + ["Generate"]
    for name, expected in (("shift+Tab", backward), ("Tab", forward), ("shift+Tab", backward)):
        focus_on(generate)
        visited = []
        while len(visited) < len(expected) and (not visited or visited[-1] is not None):
            visited.append(key(name))
        check(visited == expected, f"{name} from Generate with {selected} went {visited}")


round_trip(["Random", "Random", "Trained"])
for caption, option in (("Species", "Gran"), ("Type", "Pilot"), ("Experience", "Veteran")):
    press(find(frames[caption], option, "radio button"))
round_trip(["Gran", "Pilot", "Veteran"])
press(find(frames["Experience"], "Major hero/villan", "radio button"))
round_trip(["Gran", "Pilot", "Major hero/villan"])

# The count box selects its count for typing on the way in, without telling the reader.
focus_on(plus)
check(key("shift+Tab") == "Number of characters", "Shift+Tab from + did not reach the count")
check(Atspi.Text.get_n_selections(count) == 0, "the count box told its own selection")

# --- "-" disabled at 1 leaves the focus on the count ----------------------------------------
press(plus)
check(pump_until(lambda: Atspi.Text.get_text(count, 0, -1) == "2"), "+ did not make 2")
focus_on(minus)
check(key("space") == "Number of characters", "- at 2 left the focus elsewhere than the count")
check(Atspi.Text.get_text(count, 0, -1) == "1", "- did not make 1")
check(not minus.get_state_set().contains(Atspi.StateType.ENABLED), "- stayed enabled at 1")

# --- The count box answers by boundary at every offset --------------------------------------
boundaries = {
    "char": Atspi.TextBoundaryType.CHAR,
    "word start": Atspi.TextBoundaryType.WORD_START,
    "word end": Atspi.TextBoundaryType.WORD_END,
    "sentence start": Atspi.TextBoundaryType.SENTENCE_START,
    "sentence end": Atspi.TextBoundaryType.SENTENCE_END,
    "line start": Atspi.TextBoundaryType.LINE_START,
    "line end": Atspi.TextBoundaryType.LINE_END,
}
queries = {"at": Atspi.Text.get_text_at_offset, "before": Atspi.Text.get_text_before_offset,
           "after": Atspi.Text.get_text_after_offset}


def answer(query, offset, boundary):
    try:
        found = queries[query](count, offset, boundary)
    except GLib.Error as error:
        return f"no answer: {error.message}"
    return (found.content, found.start_offset, found.end_offset)


def answers_everywhere(text):
    """Asks every question at every offset of the text, its end and beyond; None if each one
    was answered, else the first that was not."""
    length = len(text)
    for name, boundary in boundaries.items():
        for offset in [-1, *range(length + 3), 1000, 2147483647]:
            for query in queries:
                found = answer(query, offset, boundary)
                if isinstance(found, str):
                    return f"{query} {name} at {offset}: {found}"
    return None


count.set_text_contents("3")
check(pump_until(lambda: Atspi.Text.get_text(count, 0, -1) == "3"), "the count is not 3")
first = answer("at", 1, Atspi.TextBoundaryType.WORD_START)
check(first == ("3", 0, 1), f"the word at the end of '3' is {first}")
for query, offset, boundary, expected in (
        ("at", 1, "sentence start", ("3", 0, 1)),
        ("at", 1, "line start", ("3", 0, 1)),
        ("at", 0, "char", ("3", 0, 1)),
        ("before", 1, "char", ("3", 0, 1)),
        ("at", 2, "word start", ("", -1, -1)),
        ("after", 0, "word start", ("", -1, -1))):
    found = answer(query, offset, boundaries[boundary])
    check(found == expected, f"{query} {boundary} at {offset} in '3' is {found}, not {expected}")
for text in ("3", "12 ab", "-32768"):
    count.set_text_contents(text)
    check(pump_until(lambda: Atspi.Text.get_text(count, 0, -1) == text),
          f"the count is not {text!r}")
    unanswered = answers_everywhere(text)
    check(unanswered is None, f"in {text!r}, {unanswered}")
    if failures:
        # A call that hung leaves the program busy for good; the rest cannot be asked.
        sys.exit(f"{len(failures)} checks failed")


# --- A range's extents, however far the range reaches ---------------------------------------
def extents(start, end):
    rect = Atspi.Text.get_range_extents(count, start, end, Atspi.CoordType.SCREEN)
    return (rect.x, rect.y, rect.width, rect.height)


count.set_text_contents("7" * 1000)
check(pump_until(lambda: Atspi.Text.get_character_count(count) == 1000),
      "the count box does not hold 1000 characters")
started = time.perf_counter()
whole = extents(0, 1000)
print(f"range extents of 1000 characters: {(time.perf_counter() - started) * 1000:.1f} ms")
check(whole[2] > 0 and whole[3] > 0, f"1000 characters have the extents {whole}")
check(extents(0, 10000) == whole, "a range beyond the text does not end with the text")
# A range to the largest offset would be walked for minutes by Qt's bridge: it is refused with
# an error, at once, and the box answers as before.
for start, end in ((0, 2147483647), (-2147483648, 5)):
    began = time.perf_counter()
    try:
        extents(start, end)
        refused = None
    except GLib.Error as failure:
        refused = failure.message
    ms = (time.perf_counter() - began) * 1000
    print(f"range extents ({start}, {end}): {ms:.0f} ms, {'refused' if refused else 'answered'}")
    check(refused is not None and "Did not receive a reply" not in refused,
          f"range extents ({start}, {end}) were not refused at once: {refused}")
check(extents(0, 1000) == whole, "the extents differ after the refused ranges")
count.set_text_contents("1")
check(pump_until(lambda: Atspi.Text.get_text(count, 0, -1) == "1"), "the count is not 1 again")

finish("accessibility bus test of the window's controls passed")
