"""A message cannot be lost on a Wayland desktop: the program under a real compositor,
driven by real input through the compositor and read over AT-SPI as a screen reader
reads it.

    check_wayland.py COMPOSITOR MODE PROGRAM
COMPOSITOR: mutter, sway or weston, nested in the X server of DISPLAY (Xvfb), which
    carries their input (xdotool) and is photographed into $TURMLABOR_PICTURES.
MODE: xwayland  a session as GNOME and sway give one: a Wayland display and XWayland's
                X display; the program chooses how it runs (as an X client; under sway,
                which tells its programs its socket, as a Wayland client)
      wayland   a Wayland-only session: the program as a Wayland client
Started by with_screen_reader_bus.sh (session bus, accessibility bus, Xvfb), as a user
without privileges (as_plain_user.sh).

The main window appears with the keyboard in the entry field; Leer before Erzeugen opens
an error message, the menu the info window; then, each time with one of them open: a
click on the main window, the compositor's own keys to switch windows and to minimise
(mutter), and after each of them Return (Alt+S) must close it, which only it takes, and
the keyboard must be back in the entry field. Where the compositor leaves the title bars to the program
(mutter and weston without XWayland), the program's own show each title whole, and a
message's offers only to close it; elsewhere the compositor draws them.
"""
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

TITLE = "Turmlabor - Demonstration"
compositor, mode, program_path = sys.argv[1:4]
pictures = os.environ.get("TURMLABOR_PICTURES", tempfile.gettempdir())
outer = dict(os.environ)  # the X server the compositor is nested in
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + f"[{compositor}, {mode}] {what}", flush=True)
    if not condition:
        failures.append(what)
    return condition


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


def outer_x(*args, **kwargs):
    return subprocess.run(["xdotool", *args], env=outer, check=True, capture_output=True,
                          text=True, **kwargs).stdout


def key(name):
    """A key as a person types it, into the compositor's window: chords with short gaps."""
    *modifiers, last = name.split("+")
    for m in modifiers:
        outer_x("keydown", m)
        time.sleep(0.1)
    outer_x("key", last)
    time.sleep(0.05)
    for m in reversed(modifiers):
        outer_x("keyup", m)
    pump(0.2)


def click(x, y):
    outer_x("mousemove", "--sync", str(x), str(y), "click", "1")
    pump(0.2)


def photograph(name):
    subprocess.run(["import", "-window", "root",
                    os.path.join(pictures, f"wayland-{compositor}-{mode}-{name}.png")],
                   env=outer, check=False)


# The compositor, nested in the outer X server.
runtime = tempfile.mkdtemp(prefix="turmlabor-wayland-")
os.chmod(runtime, 0o700)
x_sockets_before = set(os.listdir("/tmp/.X11-unix"))
env = dict(outer, XDG_RUNTIME_DIR=runtime)
xwayland = mode == "xwayland"
# Where the program is an X client: with XWayland there, but for sway.
x_client = xwayland and compositor != "sway"
if compositor == "mutter":
    command = ["mutter", "--nested", "--wayland", "--wayland-display", "turmlabor-wl"]
    if not xwayland:
        command.append("--no-x11")
elif compositor == "sway":
    config = os.path.join(runtime, "sway.config")
    with open(config, "w") as f:
        f.write(f"xwayland {'force' if xwayland else 'disable'}\n"
                "output * resolution 1280x1024\n")
    env.update(WLR_BACKENDS="x11", WLR_RENDERER="pixman", WLR_LIBINPUT_NO_DEVICES="1",
               WLR_X11_OUTPUTS="1")
    command = ["sway", "-c", config]
elif compositor == "weston":
    # Without its fade: weston gives the keyboard back only once a closed window has
    # faded away (a second), and keys typed until then go to no window.
    config = os.path.join(runtime, "weston.ini")
    with open(config, "w") as f:
        f.write("[shell]\nclose-animation=none\nanimation=none\n")
    command = ["weston", "--backend=x11-backend.so", "--width=1280", "--height=1024",
               "--socket=turmlabor-wl", "--idle-time=0", f"--config={config}"]
    if xwayland:
        command.append("--xwayland")
else:
    sys.exit(f"unknown compositor {compositor}")
compositor_log = open(os.path.join(runtime, "compositor.log"), "w")
server = subprocess.Popen(command, env=env, stdout=compositor_log, stderr=subprocess.STDOUT)
program = None


def wayland_socket():
    names = [n for n in os.listdir(runtime) if n.startswith(("wayland-", "turmlabor-wl"))
             and not n.endswith(".lock")]
    return names[0] if names else None


def new_x_display():
    """XWayland's display: mutter names it; of the others, the socket that came."""
    if compositor == "mutter":
        with open(os.path.join(runtime, "compositor.log")) as f:
            for line in f:
                if "Using public X11 display" in line:
                    return line.split("display ")[1].split(",")[0].strip()
        return None
    new = sorted(set(os.listdir("/tmp/.X11-unix")) - x_sockets_before)
    return ":" + new[0][1:] if new else None


try:
    socket = wait_for(wayland_socket, 20)
    check(socket is not None, f"{compositor} runs (Wayland display {socket})")
    program_env = {k: v for k, v in outer.items()
                   if k not in ("DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM")}
    program_env.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=socket or "",
                       XDG_SESSION_TYPE="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    if compositor == "sway":
        # As sway hands it to the programs it starts.
        program_env["SWAYSOCK"] = (glob.glob(os.path.join(runtime, "sway-ipc.*")) or [""])[0]
    if not x_client and "ASAN_OPTIONS" in program_env:
        # Qt's Wayland plugin leaves its connection's allocations (libwayland-client's)
        # at the end, reported from the unloaded plugin; LeakSanitizer would count them.
        # The program's own leaks are the other end-to-end tests' to find.
        program_env["ASAN_OPTIONS"] += ":detect_leaks=0"
    if xwayland:
        display = wait_for(new_x_display, 20)
        check(display is not None, f"XWayland's X display is there ({display})")
        program_env["DISPLAY"] = display or ""
        auth = glob.glob(os.path.join(runtime, ".mutter-Xwaylandauth.*"))
        if auth:
            program_env["XAUTHORITY"] = auth[0]
    # The compositor's window on the outer X server takes the input; the pointer rests
    # away from where windows open.
    nested = outer_x("search", "--onlyvisible", "--name", "").split()
    outer_x("windowfocus", "--sync", nested[0])
    outer_x("mousemove", "5", "5")

    # The program's own title bars say what they show (platform/wayland/title_bar.cpp).
    program_env["QT_LOGGING_RULES"] = "turmlabor.titlebar.info=true"
    program_log_path = os.path.join(runtime, "program.log")
    program_log = open(program_log_path, "w")
    # The screen before the program: where it changes, the main window is (where the
    # compositor tells no one).
    empty_screen = os.path.join(runtime, "empty.png")
    subprocess.run(["import", "-window", "root", empty_screen], env=outer, check=True)
    program = subprocess.Popen([program_path], env=program_env, stdout=program_log,
                               stderr=subprocess.STDOUT)
    programs_title_bars = not xwayland and compositor in ("mutter", "weston")

    def title_bars():
        """What each of the program's own title bars shows last: title -> (whole, boxes)."""
        shown = {}
        with open(program_log_path) as f:
            for line in f:
                m = re.search(r'title bar "(.*)": (whole|cut) at \d+ px; boxes: (.*)$', line)
                if m:
                    shown[m.group(1)] = (m.group(2) == "whole", m.group(3).strip())
        return shown

    def check_title_bar(title, boxes):
        if not programs_title_bars:
            check(not title_bars(), f"the compositor draws the title bar of {title!r}")
            return
        shown = wait_for(lambda: title_bars().get(title), 5)
        check(shown is not None and shown[0],
              f"the program's title bar shows {title!r} whole ({shown})")
        check(shown is not None and shown[1] == boxes,
              f"the title bar of {title!r} offers {boxes} ({shown})")
    app = wait_for(lambda: next((a for a in pyatspi.Registry.getDesktop(0)
                                 if a is not None and a.name == "Turmlabor"), None), 20)
    check(app is not None, "the program is on the accessibility bus")
    main = wait_for(lambda: next((w for w in app if w is not None and w.name == TITLE
                                  and w.getRole() == pyatspi.ROLE_FRAME), None), 20)
    check(main is not None, "the main window appears")

    def entry_focused():
        focused = pyatspi.findDescendant(
            main, lambda o: o is not None and o.getState().contains(pyatspi.STATE_FOCUSED))
        return focused is not None and focused.getRole() == pyatspi.ROLE_TEXT

    check(wait_for(entry_focused, 10) is not None, "the keyboard is in the entry field")
    entry = pyatspi.findDescendant(main, lambda o: o is not None
                                   and o.getRole() == pyatspi.ROLE_TEXT)

    def entry_text():
        text = entry.queryText()
        return text.getText(0, text.characterCount)
    if xwayland:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                               env=program_env, capture_output=True, text=True).stdout.split()
        if x_client:
            check(bool(found), "with both displays there the program is an X client, under "
                               "the compositor's own title bars")
        else:
            check(not found, "in a sway session the program is a Wayland client, under "
                             "sway's own title bars")
    photograph("main")
    check_title_bar(TITLE, "minimise close")
    main_screen = os.path.join(runtime, "main.png")
    subprocess.run(["import", "-window", "root", main_screen], env=outer, check=True)

    def changed_rect(before, after):
        """Where two pictures of the screen differ, below a panel's 40 pixels (a clock,
        the pointer): x, y, width, height."""
        found = subprocess.run(
            ["convert", before, after, "-compose", "difference", "-composite",
             "-colorspace", "gray", "-threshold", "3%", "-fill", "black",
             "-draw", "rectangle 0,0,100000,40", "-format", "%@", "info:"],
            capture_output=True, text=True).stdout.strip()
        m = re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)$", found)
        return (int(m[3]), int(m[4]), int(m[1]), int(m[2])) if m and int(m[1]) > 1 else None

    def focus_report():
        found = []
        for window in app:
            if window is None:
                continue
            states = window.getState()
            focused = pyatspi.findDescendant(
                window, lambda o: o is not None and o.getState().contains(pyatspi.STATE_FOCUSED))
            found.append(f"{window.getRoleName()} {window.name!r}"
                         f"{' active' if states.contains(pyatspi.STATE_ACTIVE) else ''}"
                         f"{' showing' if states.contains(pyatspi.STATE_SHOWING) else ''}: "
                         f"{focused.getRoleName() + ' ' + repr(focused.name) if focused else '-'}")
        return "; ".join(found)

    def message():
        return next((w for w in app if w is not None and w.getRole() == pyatspi.ROLE_ALERT
                     and w.getState().contains(pyatspi.STATE_SHOWING)), None)

    def main_window_rect():
        """Where the main window is on the compositor's screen, if it can be told."""
        if x_client:
            x_env = program_env
            wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                                 env=x_env, capture_output=True, text=True).stdout.split()[0]
            shape = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid], env=x_env,
                                   capture_output=True, text=True).stdout
            g = dict(line.split("=") for line in shape.split())
            return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])
        if compositor == "sway":
            sway_socket = glob.glob(os.path.join(runtime, "sway-ipc.*"))[0]
            tree = json.loads(subprocess.run(["swaymsg", "-s", sway_socket, "-t", "get_tree"],
                                             capture_output=True, text=True).stdout)
            stack = [tree]
            while stack:
                node = stack.pop()
                if node.get("name") == TITLE:
                    r = node["rect"]
                    return r["x"], r["y"], r["width"], r["height"]
                stack += node.get("nodes", []) + node.get("floating_nodes", [])
        # mutter and weston tell a Wayland client's place to no one: the pictures do.
        return changed_rect(empty_screen, main_screen)

    def x_focus():
        """The title of the X window with the keyboard, under XWayland."""
        return subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], env=program_env,
                              capture_output=True, text=True).stdout.strip()

    attempts = [("nothing else", None), ("a click on the main window", "click")]
    if compositor == "mutter":
        attempts += [("Alt+Tab to the main window", "alt+Tab"),
                     ("the compositor's key to minimise it", "super+h")]
    def info_window():
        return next((w for w in app if w is not None and w.name == "Info"
                     and w.getState().contains(pyatspi.STATE_SHOWING)), None)

    # Each modal window: how it opens, how it is found, its title and how it closes.
    modals = [("the message", ["alt+l"], message, "Fehler", "Return"),  # Leer first: an error
              ("the info window", ["alt+f", "Return"], info_window, "Info", "alt+s")]
    for kind, opening, find, title, closing in modals:
        for what, action in attempts:
            for k in opening:
                key(k)
            shown = wait_for(find, 10)
            if not check(shown is not None and shown.name == title, f"{what}: {kind} opens"):
                break
            if action is None:
                photograph(title.lower())
                check_title_bar(title, "close")  # nothing to minimise or maximise it with
            elif action == "click":
                rect = main_window_rect()
                if rect is None:
                    print(f"     ({compositor} tells no one where a Wayland window is: no click)")
                else:
                    x, y, w, h = rect
                    click(x + w - 20, y + h - 60)  # an empty place in the main window
            else:
                key(action)
            key(closing)
            closed = wait_for(lambda: find() is None, 5)
            check(closed is not None, f"after {what}, {closing} closes {kind}")
            if closed is None:
                photograph(f"{title.lower()}-left-open")
                key(closing)  # where the keyboard went instead
                break
            if x_client:
                # The X server says where the keyboard is: the compositor gives it back a
                # moment after the window is gone (weston's XWayland: up to a second).
                started = time.monotonic()
                back = wait_for(lambda: x_focus() == TITLE, 5)
                check(back is not None, f"after {what}, the X server gives the main window "
                                        f"the keyboard ({time.monotonic() - started:.2f} s)")
            # What is typed now lands in the entry field (and nowhere else).
            key("x")
            typed = wait_for(lambda: entry_text() == "x", 5)
            if not check(typed is not None,
                         f"after {what} and {kind}, the keyboard is back in the entry field"):
                print(f"     the entry field holds {entry_text()!r}; the focus: {focus_report()}")
                photograph("keyboard-elsewhere")
            elif wait_for(entry_focused, 2) is None:
                print(f"     (a screen reader is not told that the entry field has the focus: "
                      f"{focus_report()})")
            key("BackSpace")
            wait_for(lambda: entry_text() == "", 5)
    def ended(seconds):
        try:
            return program.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None

    key("alt+n")
    # A bound for a loaded machine, not the time it takes (well under a second): a key
    # the program did not take fails the check, with what had the keyboard.
    code = ended(60)
    if code is None:
        photograph("alt-n-not-taken")
        check(False, f"Programmende ends the program: Alt+N was not taken within 60 s; "
                     f"the keyboard was with {focus_report()}")
    else:
        check(code == 0, f"Programmende ends the program with exit code 0 ({code})")
finally:
    if program is not None and program.poll() is None:
        program.kill()
    server.terminate()
    try:
        server.wait(timeout=10)
    except subprocess.TimeoutExpired:
        server.kill()
    compositor_log.close()
    if program is not None:
        program_log.close()
    if failures:
        if program is not None:
            with open(program_log_path) as f:
                print("---- the program's log:\n" + f.read()[-3000:])
        with open(os.path.join(runtime, "compositor.log")) as f:
            print("---- the compositor's log:\n" + f.read()[-3000:])
    shutil.rmtree(runtime, ignore_errors=True)

if failures:
    print(f"{len(failures)} check(s) failed")
    sys.exit(1)
print(f"PASS: a message cannot be lost under {compositor} ({mode})")
