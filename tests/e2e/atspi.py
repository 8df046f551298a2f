# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT

"""A screen reader's view of the running game, over AT-SPI.

Usage: atspi.py board <middle square's content> <x token: enabled|disabled>
       atspi.py press <button name>
       atspi.py renamed <name> <ready file>
       atspi.py names <ready file> <stop file>

"board" waits for the visible board window and checks what a screen reader
reads in it; "press" runs a button's press action; "renamed" listens for an
object renamed to <name>, touching <ready file> once it listens; "names"
keeps, as a screen reader's cache does, the last name each object was
renamed to, until <stop file> appears, and checks that no square is left
named for a token carried over it. Each prints
what it saw and exits non-zero when the game is not as promised.
"""

import sys
import time

import pyatspi

TIMEOUT = 20.0


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def walk(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:  # a window going away while we read it
            continue
        yield from walk(child, depth + 1)


def game():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Tarnwick":
            return app
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def board_window():
    app = game()
    if app is None:
        return None
    for node in walk(app):
        if node.getRole() in (pyatspi.ROLE_WINDOW, pyatspi.ROLE_FRAME) and node.name == "Tarnwick" and showing(node):
            return node
    return None


def until(what, probe):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:
            found = None
        if found:
            return found
        time.sleep(0.1)
    fail(f"timed out waiting for {what}")


def board(middle, x_token):
    def read():
        window = board_window()
        if window is None:
            return None
        seen = {node.name: node for node in walk(window) if node.name}
        if f"Row 2, column 2, {middle}" not in seen:
            return None
        return seen

    seen = until(f"a board whose middle square holds {middle}", read)
    cells = sorted(name for name, node in seen.items() if node.getRole() == pyatspi.ROLE_TABLE_CELL)
    print("cells:", cells)
    expected = {f"Row {r}, column {c}, {middle if (r, c) == (2, 2) else 'empty'}" for r in (1, 2, 3) for c in (1, 2, 3)}
    if set(cells) != expected:
        fail(f"the squares read {cells}")
    for name, role in (("X token", pyatspi.ROLE_PUSH_BUTTON), ("O token", pyatspi.ROLE_PUSH_BUTTON),
                       ("New Game", pyatspi.ROLE_PUSH_BUTTON), ("End Game", pyatspi.ROLE_PUSH_BUTTON),
                       ("The Time Is", pyatspi.ROLE_LABEL)):
        if name not in seen:
            fail(f"no \"{name}\" on the board; it reads {sorted(seen)}")
        if seen[name].getRole() != role:
            fail(f"\"{name}\" is a {seen[name].getRoleName()}")
    enabled = seen["X token"].getState().contains(pyatspi.STATE_ENABLED)
    if enabled != (x_token == "enabled"):
        fail(f"the X token is {'enabled' if enabled else 'disabled'}")
    if not seen["O token"].getState().contains(pyatspi.STATE_ENABLED):
        fail("the O token is disabled")
    print(f"board read: middle {middle}, X token {x_token}")


def press(name):
    def find():
        window = board_window()
        for node in walk(window) if window else []:
            if node.name == name and node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                return node
        return None

    button = until(f"the button \"{name}\"", find)
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "press" not in [n.lower() for n in names]:
        fail(f"\"{name}\" offers {names}, no press")
    action.doAction([n.lower() for n in names].index("press"))
    print(f"pressed \"{name}\"")


def renamed(name, ready):
    from gi.repository import GLib

    seen = []

    def on_rename(event):
        try:
            now = event.source.name
        except Exception:
            return
        if now == name:
            seen.append(now)
            pyatspi.Registry.stop()

    def give_up():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(on_rename, "object:property-change:accessible-name")
    open(ready, "w").close()
    GLib.timeout_add_seconds(int(2 * TIMEOUT), give_up)
    pyatspi.Registry.start()
    if not seen:
        fail(f"no object was renamed \"{name}\"")
    print(f"renamed \"{name}\"")


def names(ready, stop):
    import os

    from gi.repository import GLib

    last = {}
    heard = [time.monotonic()]

    def on_rename(event):
        heard[0] = time.monotonic()
        try:
            last[event.source.path] = (event.source.getRole(), event.source.name)
        except Exception:
            pass

    # Once told to stop, it still listens until the game has been silent for
    # a second.
    def check_stop():
        if os.path.exists(stop) and time.monotonic() - heard[0] > 1.0:
            pyatspi.Registry.stop()
            return False
        return True

    pyatspi.Registry.registerEventListener(on_rename, "object:property-change:accessible-name")
    open(ready, "w").close()
    GLib.timeout_add(100, check_stop)
    GLib.timeout_add_seconds(int(2 * TIMEOUT), lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
    cells = sorted(name for role, name in last.values() if role == pyatspi.ROLE_TABLE_CELL)
    print("squares' last names:", cells)
    if len(cells) < 2:
        fail("fewer than two squares were renamed while the token was carried")
    stale = [name for name in cells if not name.startswith("Row ")]
    if stale:
        fail(f"squares still named for the carried token: {stale}")


if __name__ == "__main__":
    if sys.argv[1:2] == ["board"] and len(sys.argv) == 4:
        board(sys.argv[2], sys.argv[3])
    elif sys.argv[1:2] == ["press"] and len(sys.argv) == 3:
        press(sys.argv[2])
    elif sys.argv[1:2] == ["renamed"] and len(sys.argv) == 4:
        renamed(sys.argv[2], sys.argv[3])
    elif sys.argv[1:2] == ["names"] and len(sys.argv) == 4:
        names(sys.argv[2], sys.argv[3])
    else:
        fail(__doc__)
