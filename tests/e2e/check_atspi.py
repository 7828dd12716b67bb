"""Reads the running program over AT-SPI, exactly as a screen reader does.

Started by with_screen_reader_bus.sh (own D-Bus session, accessibility bus, Xvfb).
Keys are typed with xdotool, as a user would; everything is read through pyatspi.
    check_atspi.py TURMLABOR_EXECUTABLE
"""
import subprocess
import sys
import time

import pyatspi

TITLE = "Turmlabor - Demonstration"
APPLICATION = "Turmlabor"  # the application's name, as in WM_CLASS
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def wait_for(find, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # objects come and go while windows open and close
            found = None
        if found:
            return found
        time.sleep(0.1)
    return None


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APPLICATION:
            return app
    return None


def window(app, role, name):
    for child in app:
        if child is not None and child.getRole() == role and child.name == name:
            return child
    return None


def descendant(root, role, name=None):
    return pyatspi.findDescendant(
        root, lambda o: o is not None and o.getRole() == role and (name is None or o.name == name))


def keys(*sequence):
    window_id = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                               capture_output=True, text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)
    for key in sequence:
        subprocess.run(["xdotool", "key", key], check=True)
        time.sleep(0.2)


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


program = subprocess.Popen([sys.argv[1]])
try:
    app = wait_for(application)
    check(app is not None, "the program is on the accessibility bus")
    main = wait_for(lambda: window(app, pyatspi.ROLE_FRAME, TITLE))
    check(main is not None, "the main window is a frame")

    column = wait_for(lambda: descendant(main, pyatspi.ROLE_LIST, "Stapel"))
    check(column is not None, "the column is a list named Stapel")
    check(not showing(column.getChildAtIndex(11)), "a hidden column's cells are not showing")

    keys("alt+e", "4", "2", "alt+p")
    check(wait_for(lambda: column.description == "1 Element") is not None,
          f"the column tells its count ({column.description!r})")
    cell = column.getChildAtIndex(11)
    check(cell.name == '"42"' and showing(cell), f"the pushed element reads {cell.name!r}")
    check(column.getChildAtIndex(10).description == "frei", "a free row says so")

    keys("alt+l")
    alert = wait_for(lambda: descendant(app, pyatspi.ROLE_ALERT))
    check(alert is not None, "a message is an alert")
    if alert is not None:
        check(alert.getState().contains(pyatspi.STATE_MODAL), "the alert is modal")
        check("Der Stapel ist nicht leer!" in alert.description,
              f"the alert carries its text ({alert.description!r})")
        subprocess.run(["xdotool", "key", "Return"], check=True)
        time.sleep(0.3)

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

    keys("alt+f")
    info = wait_for(lambda: window(app, pyatspi.ROLE_DIALOG, "Info"))
    check(info is not None, "the info window is a dialog")
    if info is not None:
        link = descendant(info, pyatspi.ROLE_LINK)
        check(link is not None and link.queryAction().nActions >= 1,
              "the address is a link with an action")
        subprocess.run(["xdotool", "key", "s"], check=True)
        time.sleep(0.3)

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
