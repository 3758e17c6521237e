"""What Orca said, read from its debug log, and keys sent as a user types them.

Used inside orca_session.sh. Orca logs each utterance as "SPEECH OUTPUT: '...'"; the echo of
a key typed (Orca's default) is logged as "SPEECH OUTPUT: 'key ' {voice}" and kept apart.
"""
import os
import re
import subprocess
import time

_LINE = re.compile(r"^\S+ - SPEECH OUTPUT: '(.*)'(\s?)\{.*\}$")


def _read():
    spoken = []
    with open(os.environ["ORCA_LOG"], errors="replace") as log:
        for line in log:
            found = _LINE.match(line.rstrip("\n"))
            if found and not found.group(2):  # a key's echo has a space before its voice
                spoken.append(found.group(1))
    return spoken


class Transcript:
    """Orca's utterances, step by step: each step's keys and what was said after them."""

    def __init__(self, echo=False):
        self.echo = echo  # print each step as it closes
        self.steps = []  # (what was done, [utterances])
        self._seen = len(_read())

    def heard(self):
        """Everything said since the last step was closed."""
        return _read()[self._seen:]

    def wait(self, check, what, timeout=20, settle=0.5):
        """Waits until check(utterances since the step began) holds, then a little more."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            said = self.heard()
            if check(said):
                time.sleep(settle)
                return self.heard()
            time.sleep(0.1)
        raise AssertionError(f"not heard within {timeout} s: {what}; heard {self.heard()!r}")

    def close_step(self, done, upto=None):
        """Ends a step with what was said in it: all of it, or up to and with `upto`."""
        said = self.heard()
        if upto in said:
            said = said[:said.index(upto) + 1]
        self._seen += len(said)
        self.steps.append((done, said))
        if self.echo:
            print(self.line(done, said), flush=True)
        return said

    def quiet_for(self, seconds):
        """What was said in the next `seconds` (for checks that nothing is said)."""
        time.sleep(seconds)
        return self.heard()

    @staticmethod
    def line(done, said):
        return f"{done:18s} " + (" | ".join(f"“{s}”" for s in said) or "(nothing)")

    def text(self):
        return "\n".join(self.line(done, said) for done, said in self.steps)


def key(name, window=None):
    """Types one key (xdotool's names) into the window with the keyboard focus."""
    command = ["xdotool"]
    if window:
        command += ["search", "--name", window, "windowfocus", "--sync"]
    command += ["key", "--clearmodifiers", name]
    subprocess.run(command, check=True, timeout=10)


def focus_window(title):
    """Gives a window the keyboard focus, as a window manager does when it opens."""
    subprocess.run(["xdotool", "search", "--name", title, "windowfocus", "--sync"],
                   check=True, timeout=10)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "120", text], check=True, timeout=60)
