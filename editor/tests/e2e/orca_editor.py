#!/usr/bin/python3
"""An author's session in the editor by keys beside Orca, as a blind author works.

Finds a question with the search box, edits it in the dialog, undoes and redoes the edit,
saves. After every key what Orca said is checked against what the window shows, read from
its accessible tree over AT-SPI. Prints the transcript. Run inside
scripts/orca/orca_session.sh:

    orca_editor.py EDITOR QUESTION_FILE
"""
import os
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "scripts", "orca"))
from orca_speech import Transcript, focus_window, key, type_text  # noqa: E402

EDITOR, FILE = sys.argv[1:3]
transcript = Transcript(echo=True)
failures = []


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for a in (desktop.getChildAtIndex(i) for i in range(desktop.childCount)):
        if a is not None and a.name == "Quizwright":
            return a
    return None


def walk(acc):
    yield acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find(role, name=None, within=None):
    """The first object of the role (and name) in the editor's windows."""
    root = within or app()
    if root is None:
        return None
    for acc in walk(root):
        if acc.getRoleName() == role and (name is None or acc.name == name):
            return acc
    return None


def window(title_part):
    a = app()
    for w in (a.getChildAtIndex(i) for i in range(a.childCount)) if a else []:
        if w is not None and title_part in w.name:
            return w
    return None


def status_lines():
    bar = find("status bar")
    return [c.name for c in (bar.getChildAtIndex(i) for i in range(bar.childCount))] if bar else []


def fail_now():
    for failure in failures:
        print("FAIL:", failure)
    subprocess.run(["import", "-window", "root", os.path.join(os.environ["ORCA_WORK"],
                                                              "screen.png")])
    sys.exit(1)


def hear(done, check, what, timeout=15, settle=0.5):
    """After `done`, waits for an utterance that check() accepts and closes the step there
    (with `settle`, after that many seconds more, with all that was said)."""
    try:
        said = transcript.wait(lambda said: any(check(s) for s in said), what, timeout, settle)
    except AssertionError as error:
        failures.append(f"{done}: {error}")
        transcript.close_step(done)
        fail_now()
    transcript.close_step(done, None if settle > 0.5 else next(s for s in said if check(s)))


def press(name, check, what, timeout=15, settle=0.5):
    key(name)
    hear(name, check, what, timeout, settle)


def wait_until(check, what, timeout=15):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            if check():
                return
        except Exception:  # an object that went while it was read
            pass
        time.sleep(0.1)
    failures.append(f"not seen within {timeout} s: {what}")
    fail_now()


editor_log = os.path.join(os.environ["ORCA_WORK"], "editor.log")
editor = subprocess.Popen([EDITOR, FILE], cwd=os.path.dirname(EDITOR),
                          stdout=open(editor_log, "w"), stderr=subprocess.STDOUT)
try:
    wait_until(lambda: window("Kérdésszerkesztő") and status_lines(), "the main window", 30)
    focus_window("Kérdésszerkesztő")
    # The window's title, then the pane's first group, which has the focus at start.
    first = find("push button", "Kérdésműveletek")
    hear("(start)", lambda s: s.startswith(first.name), "the window and its focus", settle=1)

    # Ctrl+F: the search box, by its name.
    search = find("text", "Keresés a kérdések között")
    press("ctrl+f", lambda s: s.startswith(search.name), "the search box")

    # Typing keeps the focus in the box; the count of what was found is read out. (Typed
    # without accents, which the search ignores: xdotool's way of typing "ó" may lose it to
    # a slow program.)
    word = "bolygon"
    key("ctrl+a")
    type_text(word)
    wait_until(lambda: "/" in status_lines()[0], "the count of the questions found")
    count = status_lines()[0]
    hear(f"(typed “{word}”)", lambda s: s.startswith(count), f"the count {count!r}")
    focused = [a for a in walk(window("Kérdésszerkesztő"))
               if a.getState().contains(pyatspi.STATE_FOCUSED)]
    if not focused or focused[0].name != search.name:
        failures.append(f"the focus left the search box while typing: {focused}")
        fail_now()

    # Tab: the list reads its current row, the question as its two lines.
    table = find("table", "Kérdések")
    press("Tab", lambda s: "pontosvessző" not in s and ";" not in s and "bolygó" in s,
          "the found row, read as text", settle=2)

    # Enter edits it: the dialog, its first box with its text.
    key("Return")
    wait_until(lambda: window("Kérdés szerkesztése"), "the question dialog")
    dialog = window("Kérdés szerkesztése")
    first = find("text", "A kérdés első sora", dialog)
    line = first.queryText().getText(0, -1).rstrip("?!.")  # Orca ends it with its own stop
    hear("Return", lambda s: line in s, "the first line in its box", settle=1.5)

    # To the level box: its name and the level it holds.
    for _ in range(6):
        key("Tab")
        time.sleep(0.8)
    level = find("combo box", None, dialog)
    level_value = level.name
    hear("Tab ×6", lambda s: s.startswith(f"Szint: {level_value}"), "the level and its value")

    # Back to the first line, a word added; Enter is OK.
    key("shift+Tab")
    time.sleep(0.3)
    for _ in range(5):
        key("shift+Tab")
        time.sleep(0.3)
    key("End")
    type_text(" (v2)")
    transcript.close_step("(edited)")
    key("Return")
    wait_until(lambda: window("Kérdés szerkesztése") is None, "the dialog closing on Enter")
    # Without a window manager here, the main window is given the focus back by hand.
    focus_window("Kérdésszerkesztő")
    hear("Return", lambda s: "(v2)" in s, "the edited row", settle=2)

    press("ctrl+z", lambda s: s.startswith("Visszavonva: kérdés szerkesztése"), "the undo")
    press("ctrl+y", lambda s: s.startswith("Újra elvégezve: kérdés szerkesztése"), "the redo")
    press("ctrl+s", lambda s: s.startswith("Mentve"), "the save")
    # Back from the list to the search box with Shift+Tab: its name and what it holds.
    press("shift+Tab", lambda s: s.startswith(search.name), "the search box", settle=1.5)
    if not any(word in s for s in transcript.steps[-1][1]):
        failures.append(f"the search box's text {word!r} not read")
    saved = open(FILE, "rb").read().decode("cp1250")
    if " (v2)" not in saved:
        failures.append("the edit is not in the saved file")

    with open(editor_log, errors="replace") as log:
        invalid = [line for line in log if "Accessible invalid" in line]
    if invalid:
        failures.append(f"{len(invalid)} 'Accessible invalid' warnings, first: {invalid[0]!r}")
    if failures:
        fail_now()
    print("PASS")
finally:
    if editor.poll() is None:
        editor.terminate()
        editor.wait(10)
