#!/usr/bin/python3
"""A game played through the accessibility bus, as a screen reader user plays it.

Starts the game, then after every step reads the window's accessible children (names,
roles, states) over AT-SPI and checks them; the menu choices, the lifeline, the answer and
"Igen" are pressed through their accessible "press" action, Space and Esc on the keyboard.
Also checks that a new question, the result and the prize are handed to the screen reader
unasked: the moment (one of two children before the elements, role filler) takes the focus
with what the player is told as its name.

    screen_reader.py GAME PLAY_FOLDER   (inside a D-Bus session, with DISPLAY set)
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

GAME, FOLDER = sys.argv[1], sys.argv[2]
focused_names = []  # names of the elements the game asked to be read, in order
step_name = "start"


def fail(message):
    print(f"FAIL in step '{step_name}': {message}")
    try:
        print("the window's elements now:")
        for line in describe(frame_of_game()):
            print("   ", line)
    except Exception as error:  # the tree may be gone with the game
        print("   (unreadable:", error, ")")
    print("read out so far:", focused_names)
    with open(os.path.join(FOLDER, "game.log")) as log:
        lines = log.read().splitlines()
    print("the game's output, last lines:")
    for line in lines[-25:]:
        print("    |", line)
    sys.exit(1)


def step(name):
    global step_name
    step_name = name
    print(f"step: {name}")


def pump(seconds):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def on_focus(event):
    if event.detail1 == 1 and event.source is not None:
        focused_names.append(event.source.name)


def app_of_game():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Vagyonka":
            return app
    return None


def frame_of_game():
    app = app_of_game()
    if app is None:
        return None
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.name == "Vagyonka!":
            return child
    return None


def states(acc):
    return {pyatspi.stateToString(s) for s in acc.getState().getStates()}


def elements(frame):
    """The painted elements: the window's children after the two moments."""
    children = [frame.getChildAtIndex(i) for i in range(frame.childCount)]
    return [c for c in children if c.getRoleName() != "filler"]


def describe(frame):
    lines = []
    for e in elements(frame) if frame else []:
        flags = [s for s in ("sensitive", "focused", "selected") if s in states(e)]
        lines.append(f"{e.getRoleName()} {e.name!r} {e.description!r} {' '.join(flags)}")
    return lines


def find(frame, name, role=None):
    for e in elements(frame):
        if e.name == name and (role is None or e.getRoleName() == role):
            return e
    return None


def wait_for(what, check, timeout=20):
    """Pumps events until check(frame) gives a value, and returns it."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if game.poll() is not None:
            fail(f"{what}: the game ended with status {game.returncode}")
        frame = frame_of_game()
        if frame is not None:
            try:
                found = check(frame)
            except Exception:  # an element that went while it was read
                found = None
            if found:
                return found
        pump(0.1)
    fail(f"{what} within {timeout} s")


def expect(condition, message):
    if not condition:
        fail(message)


def press(element):
    action = element.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    expect("press" in names, f"{element.name!r} has a press action (it has {names})")
    action.doAction(names.index("press"))


def key(name):
    subprocess.run(["xdotool", "search", "--name", "^Vagyonka!$", "windowfocus", "--sync",
                    "key", name], check=True, timeout=10)


def answers(frame):
    found = [e for e in elements(frame) if e.getRoleName() == "push button"
             and len(e.name) > 2 and e.name[0] in "ABCD" and e.name[1] == ":"]
    return found if len(found) == 4 else None


def read_out(name, timeout=5):
    wait_for(f"{name!r} read out", lambda _: any(name in told for told in focused_names), timeout)


env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", VAGYONKA_AUDIO="silent")
game_log = open(os.path.join(FOLDER, "game.log"), "w")
game = subprocess.Popen([GAME, "Vagyonka.qst"], cwd=FOLDER, env=env,
                        stdout=game_log, stderr=subprocess.STDOUT)
try:
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")

    step("the menu after the intro")
    frame = wait_for("the menu's 'Új játék'", lambda f: find(f, "Új játék") and f, 40)
    for name in ("Sorkérdés", "Új játék", "Kilépés"):
        button = find(frame, name, "push button")
        expect(button is not None, f"a push button {name!r}")
        expect("sensitive" in states(button), f"{name!r} can be pressed")
    expect(any(e.getRoleName() == "label" and "F1 F2 F3" in e.name for e in elements(frame)),
           "the key legend as a label")
    read_out("Új játék")

    step("press 'Új játék' through its action")
    press(find(frame, "Új játék"))
    frame = wait_for("the hint 'Szóköz - folytatás'",
                     lambda f: find(f, "Szóköz - folytatás", "label") and f)
    computer = find(frame, "Számítógép", "push button")
    expect(computer is not None and "sensitive" not in states(computer),
           "the computer lifeline there but not pressable while the game waits for Space")
    read_out("Szóköz - folytatás")

    step("Space shows the first question")
    key("space")
    frame = wait_for("four answers 'A: …' to 'D: …'", lambda f: answers(f) and f)
    expect([a.name[0] for a in answers(frame)] == list("ABCD"), "the answers in order A to D")
    expect(all("sensitive" in states(a) for a in answers(frame)), "every answer pressable")
    number = [e for e in elements(frame) if e.name.startswith("1. kérdés: ")]
    expect(len(number) == 1 and number[0].getRoleName() == "label",
           "the question number and its prize as a label")
    question = elements(frame)[0]
    expect(question.getRoleName() == "label" and question.name, "the question's line first")
    read_out(question.name)
    read_out(answers(frame)[3].name)
    moments = [c for c in (frame.getChildAtIndex(i) for i in range(2)) if "focused" in states(c)]
    expect(len(moments) == 1 and question.name in moments[0].name,
           "the moment telling the question holds the reader's focus")
    for name in ("Számítógép", "Telefon", "Közönség"):
        lifeline = find(frame, name, "push button")
        expect(lifeline is not None and "sensitive" in states(lifeline), f"{name!r} available")

    step("press the computer lifeline through its action")
    press(find(frame, "Számítógép"))
    frame = wait_for("the computer marked as used",
                     lambda f: find(f, "Számítógép (elhasználva)", "push button") and f)
    expect("sensitive" not in states(find(frame, "Számítógép (elhasználva)")),
           "a used lifeline cannot be pressed")
    frame = wait_for("two answers removed", lambda f: len(
        [a for a in answers(f) or [] if a.name.endswith(": kiesett")]) == 2 and f)
    removed = [a for a in answers(frame) if a.name.endswith(": kiesett")]
    left = [a for a in answers(frame) if not a.name.endswith(": kiesett")]
    expect(all("sensitive" not in states(a) for a in removed), "removed answers unavailable")
    expect(all("sensitive" in states(a) for a in left), "the other two answers pressable")

    step("press a removed answer: nothing happens")
    press(removed[0])
    pump(1.0)
    expect(find(frame_of_game(), "Megjelöljük?") is None, "no confirmation for a removed answer")

    step("press a remaining answer through its action")
    chosen = left[0].name
    press(left[0])
    frame = wait_for("'Megjelöljük?'", lambda f: find(f, "Megjelöljük?", "label") and f)
    expect(find(frame, "Megjelöljük?").description == chosen,
           f"the confirmation names the chosen answer {chosen!r}")
    read_out("Megjelöljük?")
    for name in ("Igen", "Nem"):
        button = find(frame, name, "push button")
        expect(button is not None and "sensitive" in states(button), f"{name!r} pressable")

    step("press 'Igen' through its action")
    press(find(frame, "Igen"))
    verdict = wait_for("the verdict", lambda f: next(
        (e.name for e in elements(f) if e.name.startswith(("Jó válasz!", "Rossz válasz."))),
        None), 20)
    print("   ", verdict)
    read_out(verdict)
    won = verdict.startswith("Jó válasz!")

    step("the prize screen")
    frame = wait_for("the prize screen", lambda f: len(elements(f)) == 1 and
                     elements(f)[0].name.endswith("Ft") and f, 20)
    prize = elements(frame)[0]
    expect(prize.description == ("nyeremény" if won else "a játéknak vége"),
           f"the prize screen says what the verdict said, not {prize.description!r}")
    read_out(prize.name)

    if won:
        step("the next question waits for Space; Esc leaves the game")
        wait_for("the hint for question 2", lambda f: find(f, "Szóköz - folytatás") and f, 20)
        key("space")
        wait_for("question 2", lambda f: answers(f) and
                 any(e.name.startswith("2. kérdés: ") for e in elements(f)) and f)
        key("Escape")

    step("back at the menu; press 'Kilépés' through its action")
    frame = wait_for("the menu", lambda f: find(f, "Kilépés") and f, 20)
    press(find(frame, "Kilépés"))
    wait_for("the title screen's line", lambda f: len(elements(f)) == 1 and
             elements(f)[0].name.startswith("Vagyonka") and f)

    step("the game ends by itself after the farewell")
    try:
        status = game.wait(timeout=30)
    except subprocess.TimeoutExpired:
        fail("the game still runs 30 s after 'Kilépés'")
    expect(status == 0, f"exit status 0, not {status}")
    print("read out, in order:", focused_names)
    print("PASS")
finally:
    if game.poll() is None:
        game.kill()
        game.wait()
