"""Reads the running program over AT-SPI, exactly as a screen reader does.

Started by with_screen_reader_bus.sh (own D-Bus session, accessibility bus, Xvfb).
Keys are typed with xdotool, as a user would; everything is read through pyatspi, and
the events a screen reader acts on (notifications appearing, windows activating, values
changing) are recorded as they come.
    check_atspi.py TURMLABOR_EXECUTABLE
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from atspi_program import application, descendant, showing, window, window_id

TITLE = "Turmlabor - Demonstration"
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


events = []  # (type, role, name, value) of every event a screen reader would hear


def record(event):
    if event.type.startswith("object:state-changed:showing") and not event.detail1:
        return  # hiding is not heard
    try:
        role, name = event.source.getRole(), event.source.name
        value = event.source.queryValue().currentValue if event.type.startswith(
            "object:property-change:accessible-value") else None
    except Exception:  # a source already gone
        role, name, value = None, None, None
    events.append((event.type, role, name, value))


def pump(seconds):
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(find, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # objects come and go while windows open and close
            found = None
        if found:
            return found
        pump(0.1)
    return None


def spoken_since(mark, kind, role):
    return [e for e in events[mark:] if e[0].startswith(kind) and e[1] == role]










def type_keys(*sequence):
    """Types keys into whatever has the focus; an Alt chord with short gaps, as a person
    does, since a chord typed with no delay races the keys' way through the bridge."""
    for key in sequence:
        if key.startswith("alt+"):
            subprocess.run(["xdotool", "keydown", "alt"], check=True)
            time.sleep(0.1)
            subprocess.run(["xdotool", "key", key[4:]], check=True)
            time.sleep(0.05)
            subprocess.run(["xdotool", "keyup", "alt"], check=True)
        else:
            subprocess.run(["xdotool", "key", key], check=True)
        pump(0.3)


def keys(*sequence):
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id(TITLE)], check=True)
    type_keys(*sequence)


def transient_for(title):
    out = subprocess.run(["xprop", "-id", window_id(title), "WM_TRANSIENT_FOR"],
                         capture_output=True, text=True).stdout
    return int(out.split("#")[-1], 16) if "#" in out else None




for kind in ("object:state-changed:showing", "window:activate",
             "object:property-change:accessible-value"):
    pyatspi.Registry.registerEventListener(record, kind)

program = subprocess.Popen([sys.argv[1]])
try:
    app = wait_for(application)
    check(app is not None, "the program is on the accessibility bus")
    main = wait_for(lambda: window(app, pyatspi.ROLE_FRAME, TITLE))
    check(main is not None, "the main window is a frame")

    column = wait_for(lambda: descendant(main, pyatspi.ROLE_LIST, "Stapel"))
    check(column is not None, "the column is a list named Stapel")
    check(not showing(column.getChildAtIndex(11)), "a hidden column's cells are not showing")

    mark = len(events)
    keys("alt+e")
    check(wait_for(lambda: spoken_since(mark, "object:state-changed:showing",
                                        pyatspi.ROLE_NOTIFICATION)) is not None
          and spoken_since(mark, "object:state-changed:showing",
                           pyatspi.ROLE_NOTIFICATION)[-1][2] == "Stapel erzeugt, leer",
          "Erzeugen is heard as a notification")
    mark = len(events)
    keys("4", "2", "alt+p")
    check(wait_for(lambda: column.description == "1 Element") is not None,
          f"the column tells its count ({column.description!r})")
    pump(0.5)
    heard = [e[2] for e in spoken_since(mark, "object:state-changed:showing",
                                        pyatspi.ROLE_NOTIFICATION)]
    check(heard == ['1 Element, oben: "42"'], f"Push is heard once with count and top ({heard})")
    cell = column.getChildAtIndex(11)
    check(cell.name == '"42"' and showing(cell), f"the pushed element reads {cell.name!r}")
    check(column.getChildAtIndex(10).description == "frei", "a free row says so")

    mark = len(events)
    keys("alt+t")
    alert = wait_for(lambda: descendant(app, pyatspi.ROLE_ALERT))
    check(alert is not None, "a message is an alert")
    if alert is not None:
        pump(0.5)
        activated = spoken_since(mark, "window:activate", pyatspi.ROLE_ALERT)
        check(len(activated) == 1 and activated[0][2] == "Information",
              f"Top brings exactly one alert, named by its kind ({activated})")
        check(alert.getState().contains(pyatspi.STATE_MODAL), "the alert is modal")
        texts = [label.name for label in pyatspi.findAllDescendants(
            alert, lambda o: o is not None and o.getRole() == pyatspi.ROLE_LABEL)]
        check(texts.count('Folgender Eintrag steht ganz oben:\n\n"42"') == 1
              and alert.description == "",
              f"its text is in one label and nowhere else ({texts}, {alert.description!r})")
        check(transient_for("Information") == int(window_id(TITLE)),
              "the message belongs to the main window")
        subprocess.run(["xdotool", "key", "Return"], check=True)
        pump(0.3)

    keys("alt+i")
    options = wait_for(lambda: window(app, pyatspi.ROLE_DIALOG, "Optionen"))
    check(options is not None, "the options window is a dialog")
    if options is not None:
        spin = descendant(options, pyatspi.ROLE_SPIN_BUTTON)
        check(spin is not None, "the width field is a spin button")
        if spin is not None:
            value = spin.queryValue()
            check((value.currentValue, value.minimumValue, value.maximumValue) == (75, 10, 200),
                  f"its value is 75 in 10..200 ({value.currentValue}, {value.minimumValue}, "
                  f"{value.maximumValue})")
            type_keys("alt+f")
            check(wait_for(lambda: spin.getState().contains(pyatspi.STATE_FOCUSED)) is not None,
                  "Alt+F puts the focus on the spin button itself")
            mark = len(events)
            type_keys("Up")
            pump(0.3)
            changed = [e for e in events[mark:]
                       if e[0].startswith("object:property-change:accessible-value")
                       and e[1] == pyatspi.ROLE_SPIN_BUTTON]
            check([e[3] for e in changed] == [80.0],
                  f"Up is heard as the new number ({changed})")
        type_keys("alt+s")
        pump(0.3)

    keys("alt+f")
    info = wait_for(lambda: window(app, pyatspi.ROLE_DIALOG, "Info"))
    check(info is not None, "the info window is a dialog")
    if info is not None:
        check(info.description == "Schließen mit S oder Alt+S", "it tells how to close it")
        owner = transient_for("Info")
        check(owner == int(window_id(TITLE)),
              f"the info window belongs to the main window ({owner}, {window_id(TITLE)}, "
              f"{window_id('Optionen')})")
        link = descendant(info, pyatspi.ROLE_LINK)
        check(link is not None and link.queryAction().nActions >= 1,
              "the address is a link with an action")
        subprocess.run(["xdotool", "key", "s"], check=True)
        check(wait_for(lambda: window_id("Info") is None), "S closes the info window")

    # A text past the long-text limit, written as assistive technology writes it, stays a
    # text field: its role, its length, its beginning; and a dead key still composes.
    entry = descendant(main, pyatspi.ROLE_TEXT, "Eintrag")
    check(entry is not None, "the entry field is a text field")
    if entry is not None:
        long_text = "Anfang " + "x" * 20001
        entry.queryEditableText().setTextContents(long_text)
        text = entry.queryText()
        check(wait_for(lambda: text.characterCount == len(long_text)) is not None,
              f"a long text's length is read ({text.characterCount})")
        check(entry.getRole() == pyatspi.ROLE_TEXT,
              f"a long text is no password field ({entry.getRoleName()})")
        check(text.getText(0, 6) == "Anfang", f"its beginning is read ({text.getText(0, 6)!r})")
        keys("ctrl+End", "dead_circumflex", "e")
        check(wait_for(lambda: text.characterCount == len(long_text) + 1) is not None
              and text.getText(len(long_text), -1) == "ê",
              f"a dead key composes in it ({text.getText(len(long_text), -1)!r})")
        entry.queryEditableText().setTextContents("")

    # Programmende: the program ends normally (a sanitizer report would change that).
    keys("alt+n")
    check(program.wait(timeout=10) == 0, f"the program ends with exit code {program.returncode}")
finally:
    if program.poll() is None:
        program.terminate()
        program.wait(timeout=10)

if failures:
    print(f"{len(failures)} check(s) failed")
    sys.exit(1)
print("PASS: the program as a screen reader reads it")
