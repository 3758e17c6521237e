#!/usr/bin/python3
"""Where an item of the editor's command pane is on the screen, found by its name.

Reads the pane ("Műveletek") over AT-SPI, so a folded group cannot move the item out
from under a click made by position: a group whose item is hidden is opened first,
through its header's accessible "press" action. Prints "X Y", the item's centre in
screen pixels; with --states, prints every header's name and fold state instead.

    pane_item.py PID NAME | pane_item.py PID --states
    (inside the D-Bus session the editor runs in, with DISPLAY set)
"""
import sys
import time

import pyatspi
from gi.repository import GLib

PID, NAME = int(sys.argv[1]), sys.argv[2]


def pump(seconds):
    """Waits while taking the bus's news: an application or element that came or went."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def states(element):
    return set(element.getState().getStates())


def editor_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == PID:
                return app
        except Exception:  # an application that left the bus meanwhile
            continue
    return None


def find(element, test):
    """The first element under `element`, depth first, that passes `test`."""
    if element is None:
        return None
    if test(element):
        return element
    for i in range(element.childCount):
        found = find(element.getChildAtIndex(i), test)
        if found is not None:
            return found
    return None


def pane():
    app = editor_app()
    return find(app, lambda e: e.name == "Műveletek") if app else None


def headers(of_pane):
    """The group headers: the pane's buttons with a fold state as their description."""
    found = []

    def walk(element):
        if (element.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                element.description in ("Kinyitva", "Összecsukva")):
            found.append(element)
        for i in range(element.childCount):
            walk(element.getChildAtIndex(i))

    walk(of_pane)
    return found


def press(element):
    action = element.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    action.doAction(names.index("press"))


def item_place():
    of_pane = pane()
    if of_pane is None:
        return None, "the pane is not on the accessibility bus"
    item = find(of_pane, lambda e: e.name == NAME and e.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    if item is None:
        return None, f'the pane has no item "{NAME}"'
    if pyatspi.STATE_SHOWING not in states(item):
        for header in headers(of_pane):
            if header.description == "Összecsukva":
                press(header)
        return None, f'"{NAME}" is in a folded group'
    # The place counts once it holds still: an opened group moves what follows it.
    component = item.queryComponent()
    extents = tuple(component.getExtents(pyatspi.DESKTOP_COORDS))
    pump(0.1)
    if tuple(component.getExtents(pyatspi.DESKTOP_COORDS)) != extents:
        return None, f'"{NAME}" is still moving'
    x, y, width, height = extents
    if width <= 0 or height <= 0:
        return None, f'"{NAME}" has no size on the screen'
    return (x + width // 2, y + height // 2), ""


def main():
    if NAME == "--states":
        of_pane = pane()
        if of_pane is None:
            print("the pane is not on the accessibility bus")
            return 1
        for header in headers(of_pane):
            print(f"{header.name}: {header.description}")
        return 0
    why = ""
    # The editor registers on the bus a moment after its window shows, and an opened
    # group lays its items out a moment after the press.
    for _ in range(100):
        try:
            place, why = item_place()
        except Exception as error:  # the tree changed while it was read
            place, why = None, str(error)
        if place is not None:
            print(*place)
            return 0
        pump(0.1)
    print(f"FAIL: {why}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
