#!/usr/bin/python3
"""The game played by keys alone beside Orca, as a blind player plays it.

After every key, what Orca said is checked against what the screen shows: the texts come
from the game's accessible tree (read over AT-SPI) and, for the correct answers, from the
question file. Prints the transcript. Run inside scripts/orca/orca_session.sh:

    orca_game.py GAME QUESTION_FILE PLAY_FOLDER [--whole]

Without --whole: the menu, the first question (the computer, a confirmation declined, the
correct answer confirmed), the second (the telephone, the audience, Tab), Esc. With --whole:
the ordering practice, then a whole game won to the last level, every lifeline used, then
"Kilépés".
"""
import os
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "scripts", "orca"))
from orca_speech import Transcript, key  # noqa: E402

GAME, BANK, FOLDER = sys.argv[1:4]
WHOLE = "--whole" in sys.argv


def correct_answers(path):
    """The question file's correct answer of each question, by its first line."""
    lines = open(path, "rb").read().decode("cp1250").split("\r\n")
    correct, level, i = {}, None, 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("[") and line.endswith("]"):
            level = line[1:-1]
            i += 2  # the header and the count
            continue
        if level and level.isdigit() and int(level) >= 1 and ";" in line:
            number, first = line.split(";")[0:2]
            answers = lines[i + 1].split(";")
            correct[first] = answers[int(number) - 1]
            i += 2
            continue
        i += 1
    return correct


CORRECT = correct_answers(BANK)


def frame():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in (desktop.getChildAtIndex(i) for i in range(desktop.childCount)):
        if app is not None and app.name == "Vagyonka":
            for child in (app.getChildAtIndex(i) for i in range(app.childCount)):
                if child is not None and child.name == "Vagyonka!":
                    return child
    return None


def elements():
    """(role, name, description) of the painted elements, after the two moments."""
    f = frame()
    out = []
    for c in (f.getChildAtIndex(i) for i in range(f.childCount)) if f else []:
        if c is not None and c.getRoleName() != "filler":
            out.append((c.getRoleName(), c.name, c.description))
    return out


def named(prefix):
    return [name for _, name, _ in elements() if name.startswith(prefix)]


def answers():
    return [n for r, n, _ in elements() if r == "push button" and len(n) > 2 and n[1] == ":"]


def sentences(*parts):
    """The moment's words as the game joins them."""
    out = ""
    for part in parts:
        if out:
            out += ". " if out[-1].isalnum() or out[-1] == ")" else " "
        out += part
    return out


def spoken(text):
    """As Orca says it: a full stop after a last letter or digit."""
    return text + "." if text[-1:].isalnum() else text


transcript = Transcript(echo=True)
failures = []


def hear(done, expected, timeout=25):
    """After `done`, waits for the one utterance `expected` and closes the step."""
    want = spoken(expected)
    try:
        transcript.wait(lambda said: want in said, repr(want), timeout)
    except AssertionError as error:
        failures.append(f"{done}: {error}")
        transcript.close_step(done)
        fail_now()
    transcript.close_step(done, want)


def press(name, expected, timeout=25):
    key(name)
    hear(name, expected, timeout)


def fail_now():
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1)


def question(level, prize_shown):
    """From the hint of question `level` (told already when `prize_shown`) to its answers."""
    if not prize_shown:
        transcript.wait(lambda said: named(f"{level}. kérdés: "), f"question {level}", 30)
        hear("(the next question)", sentences(named(f"{level}. kérdés: ")[0], "Szóköz - folytatás"))
    key("space")
    transcript.wait(lambda said: len(answers()) == 4, "four answers", 20)
    lines = [n for r, n, _ in elements() if r == "label"][:2]
    line2 = [lines[1]] if len(lines) > 1 and not lines[1].startswith(f"{level}. kérdés") else []
    # The second line goes on from the first.
    hear("space", sentences(" ".join([lines[0], *line2]), *answers()))
    return lines[0]


def choose(first_line, level, decline=False):
    """Picks the correct answer (from the bank), confirms it, and hears the verdict and prize."""
    right = CORRECT[first_line]
    letter = next(n[0] for n in answers() if n[3:] == right)
    if decline:
        wrong = next(n for n in answers() if n[3:] != right and not n.endswith(": kiesett"))
        press(wrong[0].lower(), f"Megjelöljük? {wrong} — Igen vagy Nem")
        # "Nem": the answers that can be chosen again.
        press("n", sentences(*[n for n in answers() if not n.endswith(": kiesett")]))
    press(letter.lower(), f"Megjelöljük? {letter}: {right} — Igen vagy Nem")
    press("i", f"Megjelölve: {letter}: {right}")
    hear("(the verdict)", f"Jó válasz! {letter}: {right}")
    transcript.wait(lambda said: named("") and elements()[0][0] == "label"
                    and elements()[0][1].endswith("Ft") and len(elements()) == 1, "prize", 25)
    prize = elements()[0][1]
    last = "Megnyerted a játékot! " if elements()[0][2] == "megnyerted a játékot" else ""
    hear("(the prize)", f"{last}Nyeremény: {prize}")


def ordering_practice(menu, keys):
    """"Sorkérdés": the question, its items, then the items in their correct order."""
    press("s", "Szóköz - folytatás")
    key("space")
    transcript.wait(lambda said: len(elements()) >= 2, "the ordering question", 20)
    lines = [n for _, n, _ in elements()[1:]]
    hear("space", sentences(" ".join(lines)))
    key("space")
    transcript.wait(lambda said: len(elements()) == 1 + len(lines) + 4, "the items", 20)
    hear("space", sentences(*[n for _, n, _ in elements()[1 + len(lines):]]))
    press("space", "A helyes sorrend. Szóköz - folytatás")
    for shown in range(1, 5):
        key("space")
        transcript.wait(lambda said: len(elements()) == 1 + shown, f"item {shown}", 20)
        hear("space", elements()[shown][1])
    press("space", sentences(*(f"{n}: {keys.get(n, '?')}" for n in menu)))


env = dict(os.environ, VAGYONKA_AUDIO="silent")
game_log = os.path.join(FOLDER, "game.log")
game = subprocess.Popen([GAME, os.path.basename(BANK)], cwd=FOLDER, env=env,
                        stdout=open(game_log, "w"), stderr=subprocess.STDOUT)
try:
    transcript.wait(lambda said: any(n == "Kilépés" for n in named("Kilépés")), "the menu", 60)
    menu = [n for r, n, _ in elements() if r == "push button"]
    keys = {"Sorkérdés": "S", "Új játék": "U vagy Enter", "Kilépés": "K"}
    hear("(start)", sentences(*(f"{n}: {keys.get(n, '?')}" for n in menu)))
    if failures:
        fail_now()

    if WHOLE:
        ordering_practice(menu, keys)

    key("u")
    transcript.wait(lambda said: named("1. kérdés: "), "the first question's number", 20)
    hear("u", sentences(named("1. kérdés: ")[0], "Szóköz - folytatás"))
    first = question(1, True)
    key("F1")
    transcript.wait(lambda said: len([n for n in answers() if n.endswith(": kiesett")]) == 2,
                    "two answers removed", 10)
    hear("F1", sentences(*[n for n in answers() if n.endswith(": kiesett")]))
    choose(first, 1, decline=True)

    level = 2
    while True:
        line = question(level, False)
        if level == 2:
            key("F2")
            transcript.wait(lambda said: named("Telefonos tipp: "), "the telephone's tip", 25)
            hear("F2", named("Telefonos tipp: ")[0])
            key("F3")
            transcript.wait(lambda said: any(not v.endswith("A:0% B:0% C:0% D:0%")
                                             for v in named("Közönség: ")), "the vote", 25)
            hear("F3", named("Közönség: ")[0])
            key("Tab")
            hear("Tab", elements()[0][1] + " címke")
        if not WHOLE:
            break
        choose(line, level)
        if named("40 000 000 Ft") or level >= 15:
            break
        level += 1

    if not WHOLE:
        key("Escape")
        hear("Escape", sentences(*(f"{n}: {keys.get(n, '?')}" for n in menu)))
    else:  # after the last prize the menu comes by itself
        hear("(the menu)", sentences(*(f"{n}: {keys.get(n, '?')}" for n in menu)), 40)
        key("k")
        transcript.wait(lambda said: named("Vagyonka - "), "the title", 20)
        hear("k", named("Vagyonka - ")[0])

    moments = [s for _, said in transcript.steps for s in said]
    empty_vote = [s for s in moments if "A:0% B:0% C:0% D:0%" in s]
    if empty_vote:
        failures.append(f"the audience's empty chart was spoken: {empty_vote}")
    role_words = [s for done, said in transcript.steps if done != "Tab"
                  for s in said if s.endswith("címke.")]
    if role_words:
        failures.append(f"a role word after a moment: {role_words}")
    with open(game_log, errors="replace") as log:
        invalid = [line for line in log if "Accessible invalid" in line]
    if invalid:
        failures.append(f"{len(invalid)} 'Accessible invalid' warnings, first: {invalid[0]!r}")
    if failures:
        fail_now()
    print("PASS")
finally:
    if game.poll() is None:
        game.terminate()
        game.wait(10)
