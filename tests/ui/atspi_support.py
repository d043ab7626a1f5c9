"""What every client of the accessibility bus tests needs: the checks, the event loop, the
program and its objects on the bus, keys through xdotool, and the program's process (alive,
address-space limit). The clients (atspi_client.py and the atspi_*.py beside it) import it from
their own folder."""
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402,F401  (the clients take both from here)

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)


def finish(passed):
    """Ends the client: failed when any check failed, else says `passed`."""
    if failures:
        sys.exit(f"{len(failures)} checks failed")
    print(passed)


def pump(seconds):
    """Lets events arrive for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def pump_until(condition, seconds=10.0):
    """Lets events arrive until the condition holds; False if it never did."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        if condition():
            return True
        time.sleep(0.01)
    return False


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def find_program():
    desktop = Atspi.get_desktop(0)
    for _ in range(100):
        for index in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(index)
            if application is not None and "korvessa" in (application.get_name() or "").lower():
                return application
        time.sleep(0.1)
    sys.exit("FAIL: the program is not on the accessibility bus")


def find(root, name, role=None):
    """The first object under root with this name (and role), depth first."""
    stack = [root]
    while stack:
        node = stack.pop()
        if node.get_name() == name and (role is None or node.get_role_name() == role):
            return node
        for index in reversed(range(node.get_child_count())):
            child = node.get_child_at_index(index)
            if child is not None:
                stack.append(child)
    sys.exit(f"FAIL: no {role or 'object'} named {name!r}")


def alive(pid):
    """Whether the process still runs (a zombie has ended)."""
    try:
        with open(f"/proc/{pid}/status", encoding="ascii") as status:
            return "State:\tZ" not in status.read()
    except FileNotFoundError:
        return False


def limit_address_space(pid, margin):
    """Limits the process's address space to what it holds now and `margin` bytes more: the soft
    limit only, so that a later margin may be larger."""
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        size = next(int(line.split()[1]) * 1024 for line in status if line.startswith("VmSize:"))
    subprocess.run(["prlimit", "--pid", str(pid), f"--as={size + margin}:"], check=True)


def unlimit_address_space(pid):
    subprocess.run(["prlimit", "--pid", str(pid), "--as=unlimited:"], check=True)
