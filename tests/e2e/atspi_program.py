"""Finding the running program and its windows over AT-SPI, as a screen reader does, and
its windows in the X server by title (for xdotool). Shared by the checks that read it."""
import subprocess

import pyatspi

APPLICATION = "Turmlabor"  # the application's name, as in WM_CLASS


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


def window_id(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)
