#!/usr/bin/python3
"""A quiz night run from the host's console, on two screens side by side.

Starts "vagyonka --host", checks that the players' window covers the second screen and the
console the first, then plays the ordering round and a game from the console alone: its
keys (typed into the console's window) and its buttons (pressed through the accessibility
bus). After every step it reads both windows' accessible trees: the console must say what
the players' screen then shows, and the correct answer must stand in the console before the
verdict while the players' window, in its tree and in its pixels, gives it away only at its
verdict. One answer is clicked on the players' screen, as a player still may. The players'
screen is then moved to the first screen from the console's keyboard; after a restart it
goes there again. The console's screen is saved in every phase.

    host_console.py GAME PLAY_FOLDER CONSOLE_W CONSOLE_H PLAYERS_W PLAYERS_H SHOTS
    (inside a D-Bus session, with DISPLAY set)
"""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

GAME, FOLDER = sys.argv[1], sys.argv[2]
CW, CH, PW, PH = (int(v) for v in sys.argv[3:7])
SHOTS = sys.argv[7]
CONSOLE = "Vagyonka – műsorvezető"
PLAYERS = "Vagyonka!"
GREEN = (0, 255, 0)
game = None
step_name = "start"


def fail(message):
    print(f"FAIL in step '{step_name}': {message}")
    try:
        print("the console's fields:", console_labels())
        print("the players' elements:", players_names())
    except Exception as error:  # the trees may be gone with the game
        print("   (unreadable:", error, ")")
    try:
        subprocess.run(["import", "-window", "root", os.path.join(SHOTS, "failure.png")],
                       timeout=20)
        print("the screen:", os.path.join(SHOTS, "failure.png"))
    except Exception:
        pass
    with open(os.path.join(FOLDER, "game.log")) as log:
        lines = log.read().splitlines()
    print("the game's output, last lines:")
    for line in lines[-25:]:
        print("    |", line)
    sys.exit(1)


def expect(condition, message):
    if not condition:
        fail(message)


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


def frame(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.name != "Vagyonka":
            continue
        for j in range(app.childCount):
            child = app.getChildAtIndex(j)
            if child is not None and child.name == name:
                return child
    return None


def walk(node, depth=0):
    if node is None or depth > 12:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from walk(child, depth + 1)


def console_labels():
    return [n.name for n in walk(frame(CONSOLE)) if n.getRoleName() == "label"]


def field(prefix):
    return next((text for text in console_labels() if text.startswith(prefix)), None)


def phase():
    return field("Szakasz: ") or ""


def players_children():
    players = frame(PLAYERS)
    if players is None:
        return []
    return [players.getChildAtIndex(i) for i in range(players.childCount)]


def players_names():
    """The painted elements of the players' screen: its children after the moments that
    tell a screen reader what has just changed (role filler)."""
    return [c.name for c in players_children() if c.getRoleName() != "filler"]


def players_told():
    """Everything the players' tree holds, what it has told a screen reader included."""
    return [c.name for c in players_children()]


def console_button(name):
    for node in walk(frame(CONSOLE)):
        if node.getRoleName() == "push button" and node.name == name:
            return node
    fail(f"a button {name!r} in the console")


def wait_for(what, check, timeout=30):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if game.poll() is not None:
            fail(f"{what}: the game ended with status {game.returncode}")
        try:
            found = check()
        except Exception:  # a node that went while it was read
            found = None
        if found:
            return found
        pump(0.1)
    fail(f"{what} within {timeout} s (phase: {phase()!r})")


def wait_phase(start, timeout=30):
    return wait_for(f"the console's phase {start!r}",
                    lambda: phase() if phase().startswith("Szakasz: " + start) else None, timeout)


def press(name):
    action = console_button(name).queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    expect("press" in names, f"{name!r} has a press action (it has {names})")
    action.doAction(names.index("press"))


def window_of(title):
    out = subprocess.run(["xdotool", "search", "--name", f"^{title}$"], capture_output=True,
                         text=True, timeout=10).stdout.split()
    return out[0] if out else None


def key(name):
    """A key typed on the console's keyboard."""
    subprocess.run(["xdotool", "windowfocus", "--sync", window_of(CONSOLE), "key", name],
                   check=True, timeout=10)


def geometry(title):
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window_of(title)],
                         capture_output=True, text=True, timeout=10).stdout
    values = dict(line.split("=", 1) for line in out.split())
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def wait_geometry(title, want):
    wait_for(f"{title!r} at {want}", lambda: window_of(title) and geometry(title) == want, 15)


def shot(name, screen=(0, 0, None, None)):
    """The console's screen, saved for a person to look at."""
    x, y, w, h = screen
    subprocess.run(["import", "-window", "root", "-crop", f"{w or CW}x{h or CH}+{x}+{y}",
                    "+repage", os.path.join(SHOTS, f"{name}.png")], check=True, timeout=30)


def room_answer_boxes():
    """The players' screen at the left ends of its answer boxes, inside their fill."""
    strip = 60
    raw = subprocess.run(["import", "-window", "root", "-crop", f"{PW}x{strip}+{CW}+{PH - strip}",
                          "-depth", "8", "rgb:-"], capture_output=True, check=True,
                         timeout=30).stdout
    expect(len(raw) == PW * strip * 3, f"a {PW}x{strip} strip of the players' screen")
    colours = []
    for x, y in ((30, PH - 51), (PW // 2 + 30, PH - 51), (30, PH - 22), (PW // 2 + 30, PH - 22)):
        at = ((y - (PH - strip)) * PW + x) * 3
        colours.append(tuple(raw[at:at + 3]))
    return colours


def room_cannot_see_the_answer():
    names = players_told()
    expect(not any(n.startswith(("Jó válasz", "Rossz válasz")) or "helyes" in n.lower()
                   for n in names), f"no verdict on the players' screen yet: {names}")
    expect(GREEN not in room_answer_boxes(), "no green answer box on the players' screen yet")


def start():
    global game
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", VAGYONKA_AUDIO="silent")
    log = open(os.path.join(FOLDER, "game.log"), "a")
    game = subprocess.Popen([GAME, "--host", "Vagyonka.qst"], cwd=FOLDER, env=env, stdout=log,
                            stderr=subprocess.STDOUT)
    wait_for("the players' window and the console", lambda: frame(PLAYERS) and frame(CONSOLE), 40)


def quit_game():
    key("k")
    wait_phase("búcsú", 10)
    try:
        status = game.wait(timeout=30)
    except subprocess.TimeoutExpired:
        fail("the game, console and all, still runs 30 s after 'Kilépés'")
    expect(status == 0, f"exit status 0, not {status}")


def percentages(text):
    # "Közönség: A 10% · B 20% ..." and "Közönség: A:10% B:20% ..." alike
    return re.findall(r"([ABCD]):? ?(\d+)%", text)


def letter_of(answer_field):
    # "Helyes válasz: C: Kék" -> "C"
    return answer_field.split(": ", 2)[1]


try:
    step("the players' window on the second screen, the console on the first")
    start()
    wait_geometry(PLAYERS, (CW, 0, PW, PH))
    x, y, w, h = geometry(CONSOLE)
    expect(x >= 0 and y >= 0 and x + w <= CW and y + h <= CH,
           f"the console within the first screen ({CW}x{CH}), not at {x},{y} {w}x{h}")
    shot("01-intro")
    wait_phase("menü", 30)
    expect(field("Következő lépés: ").endswith("S: Sorkérdés · U: Új játék · K: Kilépés"),
           f"the menu's moves offered: {field('Következő lépés: ')!r}")
    shot("02-menu")

    step("the ordering round from the console's keys")
    key("s")
    wait_phase("sorkérdés – kiválasztva")
    order = field("Helyes sorrend: ")
    expect(order is not None, "the ordering's correct order on the console")
    expect("Szóköz - folytatás" in players_names() and len(players_names()) == 1,
           f"the players see only the hint: {players_names()}")
    shot("03-ordering-picked")
    key("space")
    wait_phase("sorkérdés – a kérdés a képernyőn")
    shot("04-ordering-question")
    key("space")
    wait_phase("sorkérdés – gondolkodási idő", 20)
    shot("05-ordering-thinking")
    key("space")
    for k in range(1, 5):
        wait_phase("sorkérdés – a helyes sorrend (")
        key("space")
        wait_phase(f"sorkérdés – a helyes sorrend ({k}/4)")
    shot("06-ordering-solution")
    revealed = [n[0] for n in players_names() if len(n) > 2 and n[1] == ":"]
    expect("Helyes sorrend: " + ", ".join(revealed) == order,
           f"the order revealed {revealed} is the one the console gave: {order!r}")
    key("space")
    wait_phase("menü")

    step("a game: the question is the host's before the room's")
    press("U: Új játék")
    wait_phase("kérdés kiválasztva")
    correct = field("Helyes válasz: ")
    labels = console_labels()
    line1 = labels[labels.index(field("1. kérdés")) + 1]
    expect(correct and line1, "the question and its correct answer on the console")
    expect(line1 not in players_names(), "the players do not see the question yet")
    room_cannot_see_the_answer()
    shot("07-question-picked")
    key("space")
    wait_phase("a válaszok a képernyőn")
    expect(players_names()[0] == line1, f"the players now see the question the console showed")
    room_cannot_see_the_answer()
    shot("08-answers-shown")

    step("the lifelines: F1 typed, F2 pressed, F3 typed")
    key("F1")
    wait_phase("segítség: Számítógép", 10)
    shot("09-lifeline")
    removed = wait_for("the computer's result",
                       lambda: (field("Számítógép: ") or "").startswith("Számítógép: kiesett")
                       and field("Számítógép: "))
    gone = sorted(n[0] for n in players_names() if n.endswith(": kiesett"))
    expect(len(gone) == 2 and removed == f"Számítógép: kiesett {gone[0]} és {gone[1]}",
           f"the console's {removed!r} against the players' removed answers {gone}")
    wait_phase("a válaszok a képernyőn")
    press("F2: Telefon")
    tip = wait_for("the telephone's tip", lambda: (field("Telefon: ") or "").startswith(
        "Telefon: a tipp") and field("Telefon: "), 20)
    players_tip = wait_for("the tip on the players' screen", lambda: next(
        (n for n in players_names() if n.startswith("Telefonos tipp: ")), None))
    expect(tip == "Telefon: a tipp " + players_tip[len("Telefonos tipp: "):],
           f"the console's {tip!r} against the players' {players_tip!r}")
    wait_phase("a válaszok a képernyőn")
    key("F3")
    votes = wait_for("the audience's votes", lambda: (field("Közönség: ") or "").startswith(
        "Közönség: A ") and field("Közönség: "), 20)
    players_votes = wait_for("the votes on the players' screen", lambda: next(
        (n for n in players_names() if n.startswith("Közönség: A:")), None))
    expect(len(percentages(votes)) == 4 and percentages(votes) == percentages(players_votes),
           f"the console's {votes!r} against the players' {players_votes!r}")
    wait_phase("a válaszok a képernyőn")
    shot("10-lifelines-used")
    room_cannot_see_the_answer()

    step("the correct answer typed, 'Igen' pressed")
    key(letter_of(correct).lower())
    wait_phase("Megjelöljük?", 10)
    room_cannot_see_the_answer()
    shot("11-confirming")
    press("I: Igen")
    wait_phase("megjelölve", 10)
    room_cannot_see_the_answer()
    shot("12-marked")
    wait_phase("értékelés – jó válasz", 20)
    shot("13-verdict")
    verdict = wait_for("the players' verdict", lambda: next(
        (n for n in players_names() if n.startswith("Jó válasz! ")), None))
    expect(verdict == "Jó válasz! " + correct[len("Helyes válasz: "):],
           f"the players' verdict {verdict!r} names the console's {correct!r}")
    wait_phase("nyeremény", 20)
    shot("14-prize")

    step("question 2: a player clicks a wrong answer on the players' screen")
    wait_phase("kérdés kiválasztva", 20)
    correct = field("Helyes válasz: ")
    key("space")
    wait_phase("a válaszok a képernyőn")
    wrong = next(p for p in range(1, 5) if "ABCD"[p - 1] != letter_of(correct))
    bx = CW + (60 if wrong in (1, 3) else PW // 2 + 60)
    by = PH - 51 if wrong <= 2 else PH - 22
    subprocess.run(["xdotool", "mousemove", "--sync", str(bx), str(by), "click", "1"],
                   check=True, timeout=10)
    wait_phase("Megjelöljük?", 10)
    expect(field("A játékos választása: ").startswith(f"A játékos választása: {'ABCD'[wrong - 1]}:"),
           f"the console names the clicked answer: {field('A játékos választása: ')!r}")
    key("Return")
    wait_phase("megjelölve", 10)
    room_cannot_see_the_answer()
    wait_phase("értékelés – rossz válasz", 20)
    verdict = wait_for("the players' verdict", lambda: next(
        (n for n in players_names() if n.startswith("Rossz válasz. ")), None))
    expect(verdict == "Rossz válasz. A helyes: " + correct[len("Helyes válasz: "):],
           f"the players' verdict {verdict!r} names the console's {correct!r}")
    wait_phase("nyeremény", 20)
    expect("a játéknak vége" in field("Nyeremény: "), "the console says the game is over")
    shot("15-prize-lost")
    wait_phase("menü", 20)

    step("the players' screen moved to the first screen from the console's keyboard")
    key("alt+j")
    key("Up")
    wait_geometry(PLAYERS, (0, 0, CW, CH))
    quit_game()

    step("after a restart the players' screen is the one chosen last")
    start()
    wait_geometry(PLAYERS, (0, 0, CW, CH))
    x, y, w, h = geometry(CONSOLE)
    expect(x >= CW and x + w <= CW + PW and y + h <= PH,
           f"the console on the second screen, not at {x},{y} {w}x{h}")
    wait_phase("menü", 30)
    shot("16-menu-on-the-other-screen", (CW, 0, PW, PH))
    quit_game()
    print("PASS")
finally:
    if game is not None and game.poll() is None:
        game.kill()
        game.wait()
