#!/usr/bin/python3
"""Drives scripts/orca_select_all.sh's rounds: in the program, a one-sheet run as a warm-up, the
options and count set and "Generate" pressed over the bus, the focus put in the text box; in gedit,
a wait until its text is in. Then TRIES rounds of Ctrl+A and Ctrl+Home, 4 s apart, and for each
key what Orca said within the round and how long after the key.

Usage: orca_select_all.py program|gedit SPEECH_LOG
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "ui"))
from atspi_support import Atspi, find, find_program  # noqa: E402

what, speech_log = sys.argv[1], sys.argv[2]
tries = int(os.environ.get("TRIES", "10"))
Atspi.set_timeout(120000, 120000)


def press(letter):
    """Ctrl+letter: held, Ctrl goes down first and up last, as a user types it; fast, as
    `xdotool key` sends it, which lets Ctrl go before the letter."""
    if os.environ.get("KEYS", "held") == "fast":
        subprocess.run(["xdotool", "key", "ctrl+" + letter], check=True)
    else:
        subprocess.run(["xdotool", "keydown", "ctrl", "sleep", "0.05", "key", letter,
                        "sleep", "0.1", "keyup", "ctrl"], check=True)


def the_text_of(application):
    """gedit's document: the first text object holding more than a megabyte."""
    stack = [application]
    while stack:
        node = stack.pop()
        try:
            if node.get_role_name() == "text" and Atspi.Text.get_character_count(node) > 1 << 20:
                return node
            stack.extend(c for c in (node.get_child_at_index(i)
                                     for i in range(node.get_child_count())) if c is not None)
        except Exception:  # objects come and go while gedit loads
            pass
    return None


if what == "program":
    program = find_program()
    box = find(program, "Character sheets")
    count = find(program, "Number of characters", "text")
    generate = find(program, "Generate", "push button")
    count.set_text_contents("1")
    time.sleep(0.3)
    generate.do_action(0)
    time.sleep(2)
    if os.environ.get("OPTIONS", "random") == "longest":
        for name in ["Givin", "Bountyhunter/ Outlaw", "Major hero/villan"]:
            find(program, name).do_action(0)
    count.set_text_contents(os.environ.get("SHEETS", "32767"))
    time.sleep(0.5)
    generate.do_action(0)
    while Atspi.Text.get_character_count(box) < 1000:
        time.sleep(0.1)
    time.sleep(3)
    if os.environ.get("TEXT_OUT"):
        with open(os.environ["TEXT_OUT"], "w", encoding="utf-8", newline="") as out:
            out.write(Atspi.Text.get_text(box, 0, -1))
    Atspi.Component.grab_focus(box)
else:
    desktop = Atspi.get_desktop(0)
    box = None
    for _ in range(600):
        for index in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(index)
            if application is not None and "gedit" in (application.get_name() or "").lower():
                box = the_text_of(application)
        if box is not None:
            break
        time.sleep(0.5)
    if box is None:
        sys.exit("FAIL: gedit shows no text of a megabyte or more")
    # gedit goes on loading a large file after its text object appears, and keeps busy with it
    # for a while after the whole text is in.
    last = -1
    while Atspi.Text.get_character_count(box) != last:
        last = Atspi.Text.get_character_count(box)
        time.sleep(3)
    time.sleep(30)
time.sleep(4)

keys = []
for _ in range(tries):
    for letter, name in (("a", "Ctrl+A"), ("Home", "Ctrl+Home")):
        keys.append((name, time.time()))
        press(letter)
        time.sleep(4)

# Each logged line: when Orca spoke, then what, without its "SPEECH OUTPUT" prefix and voice.
spoken = []
with open(speech_log, encoding="utf-8") as log:
    for line in log:
        stamp, _, said = line.partition(" ")
        said = said.removeprefix("SPEECH OUTPUT: ").partition("{")[0].strip()
        spoken.append((float(stamp), said))

# A run whose start Orca did not follow shows here.
print("before the keys: " + "; ".join(said for at, said in spoken if at < keys[0][1]))
for index, (name, start) in enumerate(keys):
    end = keys[index + 1][1] if index + 1 < len(keys) else start + 4
    heard = [f"{at - start:.2f} s {said}" for at, said in spoken
             if start <= at < end and "control" not in said]
    print(f"{name}: " + ("; ".join(heard) if heard else "nothing"))
print(f"entire document selected: {sum('entire document selected' in s for _, s in spoken)} "
      f"of {tries}; unanswered queries: {sum('Did not receive' in s for _, s in spoken)}")
