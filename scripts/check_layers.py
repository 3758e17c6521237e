#!/usr/bin/env python3
"""Checks that the layers only look down: every quoted include of a folder's code names
a folder it may use. platform/ is the ground, bank/ stands on it, the programs on bank/;
no program includes another program's folder, and inside a program the logic (form/)
never includes the windows that drive it. Exit status 1 lists every include that looks
up or across."""
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
MAY_USE = {
    "platform": {"platform"},
    "bank": {"bank", "platform"},
    "game": {"game", "bank", "platform"},
    "editor": {"editor", "bank", "platform"},
    "qst": {"qst", "bank", "platform"},
    "about": {"about", "platform"},
}
# Inside the programs: the logic knows nothing of its windows.
MAY_NOT_USE = {
    "game/form": ("game/window/", "game/console/"),
    "editor/form": ("editor/window/",),
}
# The binary contract's C headers, included by their bare names as a stranger would.
PUBLIC_HEADERS = {"About.h", "Component.h", "ComRegistry.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

wrong = []
for folder, allowed in MAY_USE.items():
    for path in sorted((ROOT / folder).rglob("*")):
        if path.suffix not in {".h", ".cpp", ".c"}:
            continue
        for name in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            top = name.split("/", 1)[0] if "/" in name else None
            if top is None:
                if name not in PUBLIC_HEADERS:
                    wrong.append(f"{path.relative_to(ROOT)}: \"{name}\" names no folder")
            elif top not in allowed:
                wrong.append(f"{path.relative_to(ROOT)}: \"{name}\" is not below {folder}/")
            else:
                room = str(path.relative_to(ROOT))
                for inner, forbidden in MAY_NOT_USE.items():
                    if room.startswith(inner + "/") and name.startswith(forbidden):
                        wrong.append(f"{room}: \"{name}\" is a window above {inner}/")
for line in wrong:
    print(line)
sys.exit(1 if wrong else 0)
