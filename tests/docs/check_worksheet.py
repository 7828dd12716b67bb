"""The worksheet's solutions are what the program shows: every task of
docs/unterricht/loesungen.md is done in the real program, step by step, as a student
does it with the keyboard, and each message, each element and the column at the end
must be the one the solutions name. The worksheet and the solutions have the same tasks.

Started by with_screen_reader_bus.sh: the program is read over AT-SPI, keys are typed
with xdotool.
    check_worksheet.py TURMLABOR_EXECUTABLE SOURCE_DIR

A solution's table has a row per step, the step in backticks (or several, of which all
but the last show no message):
    `Erzeugen`, `Leer`, `Pop`, `Top`    the operation by its Alt key
    `Push`, `Push TEXT`                 TEXT typed into the entry field first
    `OPTION an`, `OPTION aus`           the options window's check box set so
and what the program shows then: the message "„CAPTION“: „LINE“ … `ELEMENT`", or none
(with, in backticks, the element that is on top afterwards). Below the table the column:
"Säule (oben zuerst): `A`, `B`", "Säule: leer" or "Säule: nicht zu sehen".
"""
import pathlib
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "e2e"))
from atspi_program import application, descendant, showing, window, window_id  # noqa: E402

TITLE = "Turmlabor - Demonstration"
OPTIONS = "Optionen"
OPERATION_KEYS = {"Erzeugen": "e", "Leer": "l", "Push": "p", "Pop": "o", "Top": "t"}
OPTION_KEYS = {"Pop gibt Wert zurück": "p", "Anführungszeichen um Inhalte": "a",
               "nur Zahleneingabe möglich": "z"}


class Mismatch(Exception):
    pass


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(find, what, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump()
        try:
            found = find()
        except Exception:  # objects come and go while windows open and close
            found = None
        if found:
            return found
        time.sleep(0.05)
    raise Mismatch(f"not seen within {seconds:.0f} s: {what}")


# --- the solutions -----------------------------------------------------------------

def tasks_of(path):
    """{number: text} of a document's "## Aufgabe N" sections."""
    parts = re.split(r"^## Aufgabe (\d+)\s*$", path.read_text(encoding="utf-8"), flags=re.M)
    return {int(number): body for number, body in zip(parts[1::2], parts[2::2])}


def expected_message(shown):
    """(caption, lines) of "Meldung „C“: …", or None for a step that shows none."""
    found = re.match(r"„([^“]*)“:(.*)$", shown)
    if not found:
        return None
    lines = [piece[1:-1] for piece in re.findall(r"„[^“]*“|`[^`]*`", found.group(2))]
    return found.group(1), lines


def solution(body):
    steps = []
    for done, shown in re.findall(r"^\| ((?:`[^`]*`(?:, )?)+) \| (.*?) \|$", body, flags=re.M):
        *before, step = re.findall(r"`([^`]*)`", done)
        steps += [(silent, None, None) for silent in before]
        message = expected_message(shown)
        top = None if message else (re.findall(r"`([^`]*)`", shown) or [None])[0]
        steps.append((step, message, top))
    column = re.search(r"^Säule[^:]*: (.*)$", body, flags=re.M)
    if not steps or not column:
        raise Mismatch("a task without its table of steps or its column")
    text = column.group(1)
    if text == "nicht zu sehen":
        elements = None
    elif text == "leer":
        elements = []
    else:
        elements = re.findall(r"`([^`]*)`", text)
    return steps, elements


# --- the program --------------------------------------------------------------------









def press(title, *keys):
    """Keys typed into the window `title`, an Alt chord as one (xdotool presses Alt,
    then the letter, and lets go in the reverse order)."""
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id(title)], check=True)
    for key in keys:
        subprocess.run(["xdotool", "key", key], check=True)


def type_text(text):
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id(TITLE)], check=True)
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)




class Program:
    def __init__(self, executable):
        self.process = subprocess.Popen([executable])
        self.app = wait_for(application, "the program on the accessibility bus", 30)
        self.main = wait_for(lambda: window(self.app, pyatspi.ROLE_FRAME, TITLE), "the main window")
        self.column = wait_for(lambda: descendant(self.main, pyatspi.ROLE_LIST, "Stapel"), "the column")
        self.entry = wait_for(lambda: descendant(self.main, pyatspi.ROLE_TEXT, "Eintrag"),
                              "the entry field")

    def entry_text(self):
        return self.entry.queryText().getText(0, -1)

    def alert(self):
        return descendant(self.app, pyatspi.ROLE_ALERT)

    def elements(self):
        """The column's elements, top first; None while it is not shown."""
        if not showing(self.column):
            return None
        return [cell.name for cell in self.column
                if cell is not None and cell.description.startswith("Element")]

    def message(self):
        """The open message as (caption, its lines without empty ones), closed after."""
        alert = wait_for(self.alert, "a message")
        labels = [label.name for label in pyatspi.findAllDescendants(
            alert, lambda o: o is not None and o.getRole() == pyatspi.ROLE_LABEL)]
        text = max((name for name in labels if name != alert.name), key=len, default="")
        shown = (alert.name, [line.strip() for line in text.split("\n") if line.strip()])
        press(alert.name, "Return")
        wait_for(lambda: self.alert() is None, "the message closed")
        return shown

    def no_message(self):
        """That the last step opened no message: a digit typed after it reaches the entry
        field (an open message would have the keyboard), and is taken back."""
        before = self.entry_text()
        type_text("1")
        try:
            wait_for(lambda: self.entry_text() == before + "1", "a digit typed after the step")
        except Mismatch:
            if self.alert() is not None:
                caption, lines = self.message()
                raise Mismatch(f"a message that the solution does not name: {caption}: {lines}")
            raise
        press(TITLE, "BackSpace")
        wait_for(lambda: self.entry_text() == before, "the digit taken back")

    def start_over(self):
        press(TITLE, "alt+d")
        wait_for(lambda: showing(descendant(self.app, pyatspi.ROLE_MENU_ITEM, "Neu beginnen")),
                 "the menu Datei open")
        subprocess.run(["xdotool", "key", "n"], check=True)
        wait_for(lambda: not showing(self.column), "the column gone after Neu beginnen")
        self.no_message()

    def set_option(self, caption, on):
        press(TITLE, "alt+i")
        options = wait_for(lambda: window(self.app, pyatspi.ROLE_DIALOG, OPTIONS),
                           "the options window")
        box = wait_for(lambda: descendant(options, pyatspi.ROLE_CHECK_BOX, caption),
                       f"the check box {caption}")
        checked = lambda: box.getState().contains(pyatspi.STATE_CHECKED)
        if checked() != on:
            press(OPTIONS, "alt+" + OPTION_KEYS[caption])
            wait_for(lambda: checked() == on, f"{caption} {'on' if on else 'off'}")
        press(OPTIONS, "alt+s")
        wait_for(lambda: window_id(OPTIONS) is None, "the options window closed")

    def do(self, step):
        option = re.fullmatch(r"(.+) (an|aus)", step)
        if option and option.group(1) in OPTION_KEYS:
            self.set_option(option.group(1), option.group(2) == "an")
            return
        operation, _, text = step.partition(" ")
        if operation not in OPERATION_KEYS:
            raise Mismatch(f"a step the check does not know: {step}")
        if text:
            type_text(text)
        press(TITLE, "alt+" + OPERATION_KEYS[operation])

    def end(self):
        if self.process.poll() is None:
            press(TITLE, "alt+n")
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.terminate()
                self.process.wait(timeout=10)


def check_task(program, steps, elements):
    program.start_over()
    for step, message, top in steps:
        program.do(step)
        if message:
            shown = program.message()
            if shown != message:
                raise Mismatch(f"{step}: the program shows {shown}, the solution {message}")
        else:
            program.no_message()
        if top is not None:
            column = program.elements() or [None]
            if column[0] != top:
                raise Mismatch(f"{step}: on top is {column[0]!r}, the solution says {top!r}")
    column = program.elements()
    if column != elements:
        raise Mismatch(f"the column is {column}, the solution says {elements}")


def main():
    executable, source = sys.argv[1], pathlib.Path(sys.argv[2])
    folder = source / "docs" / "unterricht"
    worksheet, solutions = tasks_of(folder / "arbeitsblatt.md"), tasks_of(folder / "loesungen.md")
    failures = []
    if sorted(worksheet) != sorted(solutions) or not worksheet:
        failures.append(f"the worksheet has the tasks {sorted(worksheet)}, "
                        f"the solutions {sorted(solutions)}")
    program = Program(executable)
    try:
        for number in sorted(solutions):
            try:
                check_task(program, *solution(solutions[number]))
                print(f"ok   Aufgabe {number}")
            except Mismatch as mismatch:
                print(f"FAIL Aufgabe {number}: {mismatch}")
                failures.append(number)
                if program.alert() is not None:
                    program.message()  # the next task starts without it
    finally:
        program.end()
    if failures:
        print(f"{len(failures)} task(s) do not match the program: {failures}")
        sys.exit(1)
    print(f"PASS: the {len(solutions)} tasks' solutions are what the program shows")


main()
