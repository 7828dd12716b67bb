"""No window of the program can be lost on a desktop: the program under a real window
manager or compositor, driven by real input and read over AT-SPI as a screen reader
reads it.

    check_desktop.py DESKTOP MODE PROGRAM
DESKTOP and MODE:
  mutter, sway, weston, kwin   Wayland compositors, nested in the X server of DISPLAY
                               (Xvfb), which carries their input (xdotool) and is
                               photographed into $TURMLABOR_PICTURES; MODE:
      xwayland  a session as GNOME, KDE Plasma and sway give one: a Wayland display and
                XWayland's X display; the program chooses how it runs (as an X client;
                under sway, which tells its programs its socket, as a Wayland client)
      wayland   a Wayland-only session: the program as a Wayland client
  kwin, xfwm4, openbox         X11 window managers (KDE Plasma's, Xfce's, LXQt's) on
                               the X server of DISPLAY itself; MODE x11.
Started by with_screen_reader_bus.sh (session bus, accessibility bus, Xvfb), as a user
without privileges (as_plain_user.sh).

The main window appears with the keyboard in the entry field; Leer before Erzeugen opens
an error message, the menu the info window and the options window; then, each time with
one of them open: nothing, a click on the main window, and where the desktop has them
its own keys to switch windows (Alt+Tab), to minimise (mutter's Super+H, KWin's
Meta+PgDown, xfwm4's Alt+F9) and its window menu's minimise (KWin's Alt+F3), a task
bar's request to minimise and to bring the main window back (X11); after each of them
Return (Alt+S) must close it, which only it takes, and the keyboard must be back in the
entry field. Where the compositor leaves the title bars to the program (mutter and
weston without XWayland), the program's own show each title whole, and a message's
offers only to close it; elsewhere the desktop draws them, from the titles the program
gives (read from the X server where it is one). The program writes no X error.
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
                    os.path.join(pictures, f"desktop-{compositor}-{mode}-{name}.png")],
                   env=outer, check=False)


# Where the desktop is not installed the check is skipped (scripts/install-deps.sh
# desktop-checks installs every one, on Debian 12 and 13).
needed = {"kwin": "kwin_x11" if mode == "x11" else "kwin_wayland"}.get(compositor, compositor)
if shutil.which(needed) is None:
    print(f"SKIP: {needed} is not installed")
    sys.exit(77)

# The compositor, nested in the outer X server, or the window manager on it.
runtime = tempfile.mkdtemp(prefix="turmlabor-desktop-")
os.chmod(runtime, 0o700)
x_sockets_before = set(os.listdir("/tmp/.X11-unix"))
env = dict(outer, XDG_RUNTIME_DIR=runtime)
x11 = mode == "x11"
xwayland = mode == "xwayland"
# Where the program is an X client: on X11, and with XWayland there, but for sway.
x_client = x11 or (xwayland and compositor != "sway")
if compositor == "kwin":
    # KWin's shortcuts (Alt+Tab, Meta+PgDown, Alt+F3) are kglobalaccel's, which the
    # session bus starts when KWin asks for it: it must find the display there. Its menu
    # in English, whose access keys the check types; the program's texts are its own.
    env.update(LANG="C.UTF-8", LANGUAGE="en", KWIN_COMPOSE="N")
    names = ["DISPLAY", "XAUTHORITY", "XDG_RUNTIME_DIR", "LANG", "LANGUAGE"]
    if not x11:
        env.update(WAYLAND_DISPLAY="turmlabor-wl", QT_QPA_PLATFORM="wayland")
        names += ["WAYLAND_DISPLAY", "QT_QPA_PLATFORM"]
    subprocess.run(["dbus-update-activation-environment", *names], env=env, check=True)
if x11:
    command = {"kwin": ["kwin_x11", "--replace"],
               "xfwm4": ["xfwm4", "--replace", "--compositor=off"],
               "openbox": ["openbox", "--replace"]}.get(compositor)
    if command is None:
        sys.exit(f"unknown X11 window manager {compositor}")
elif compositor == "mutter":
    command = ["mutter", "--nested", "--wayland", "--wayland-display", "turmlabor-wl"]
    if not xwayland:
        command.append("--no-x11")
elif compositor == "kwin":
    # A copy without the file capability the package gives kwin_wayland (to raise its
    # priority), which a root in a container refuses to exec; it runs the same.
    kwin = os.path.join(runtime, "kwin_wayland")
    shutil.copy("/usr/bin/kwin_wayland", kwin)
    command = [kwin, "--x11-display", outer["DISPLAY"], "--width", "1280", "--height", "1024",
               "--socket", "turmlabor-wl"]
    if xwayland:
        command.append("--xwayland")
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
# KDE Plasma 6 starts kglobalaccel's daemon with the session (no D-Bus service starts it
# on demand); KWin 6 on Wayland carries it inside itself.
shortcuts = None
kglobalacceld = "/usr/lib/x86_64-linux-gnu/libexec/kglobalacceld"
if compositor == "kwin" and x11 and os.path.exists(kglobalacceld):
    shortcuts = subprocess.Popen([kglobalacceld], env=env, stdout=compositor_log,
                                 stderr=subprocess.STDOUT)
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
    ours = [name for name in new if started_by_compositor(name[1:])]
    return ":" + ours[0][1:] if ours else None


def started_by_compositor(number):
    """Whether the X server of display `number` is the compositor's XWayland: the socket
    folder may be shared with other systems' X servers (a Debian root's tests), the
    lock file that names the server's process is not."""
    try:
        with open(f"/tmp/.X{number}-lock") as f:
            pid = int(f.read().strip(" \n\x00"))  # wlroots ends it with a NUL
        while pid > 1:
            if pid == server.pid:
                return True
            with open(f"/proc/{pid}/stat") as f:
                pid = int(f.read().rsplit(")", 1)[1].split()[1])
    except (OSError, ValueError):
        pass
    return False


def window_manager_runs():
    """An X11 window manager says so on the root window (_NET_SUPPORTING_WM_CHECK)."""
    return "window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                         env=outer, capture_output=True, text=True).stdout


try:
    if x11:
        # A bound for a loaded machine: KWin waits for services it does not find.
        check(wait_for(window_manager_runs, 60) is not None, f"{compositor} runs on X11")
        program_env = dict(outer, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb",
                           XDG_SESSION_TYPE="x11", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    else:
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
    if not x11:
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
    if xwayland or x11:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                               env=program_env, capture_output=True, text=True).stdout.split()
        if x11:
            check(bool(found), "the program is an X client, under the window manager's "
                               "title bars")
        elif x_client:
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

    def x_window(title):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                               env=program_env, capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    # The main window's X window, known while it is shown: minimised, it is not.
    main_x_window = x_window(TITLE) if x_client else None

    # What each desktop offers to put a window away and to bring it back, as a person
    # uses it. On X11 a task bar asks the window manager to minimise the active window
    # and to activate the main window (as xdotool asks it).
    attempts = [("nothing else", []), ("a click on the main window", ["click"])]
    if compositor in ("mutter", "kwin", "xfwm4", "openbox"):
        attempts.append(("Alt+Tab", ["alt+Tab"]))
    if compositor == "mutter":
        attempts.append(("the compositor's key to minimise it", ["super+h"]))
    if compositor == "kwin":
        # Minimising a modal window minimises the whole program; Alt+Tab brings it back.
        attempts += [("Meta+PgDown, then Alt+Tab", ["super+Next", "alt+Tab"]),
                     ("Alt+F3's Minimize, then Alt+Tab", ["alt+F3", "menu n", "alt+Tab"])]
    if compositor == "xfwm4":
        attempts.append(("Alt+F9, then the task bar", ["alt+F9", "activate main"]))
    if x11:
        attempts.append(("the task bar's minimise, then the task bar",
                         ["minimise active", "activate main"]))

    def info_window():
        return next((w for w in app if w is not None and w.name == "Info"
                     and w.getState().contains(pyatspi.STATE_SHOWING)), None)

    def options_window():
        return next((w for w in app if w is not None and w.name == "Optionen"
                     and w.getState().contains(pyatspi.STATE_SHOWING)), None)

    def window_hidden(wid):
        state = subprocess.run(["xprop", "-id", wid, "WM_STATE"], env=program_env,
                               capture_output=True, text=True).stdout
        return "Iconic" in state

    def find_hidden(title):
        found = subprocess.run(["xdotool", "search", "--name", f"^{title}$"], env=program_env,
                               capture_output=True, text=True).stdout.split()
        return any(window_hidden(w) for w in found)

    def step(action):
        if action == "click":
            rect = main_window_rect()
            if rect is None:
                print(f"     ({compositor} tells no one where a Wayland window is: no click)")
            else:
                x, y, w, h = rect
                click(x + w - 20, y + h - 60)  # an empty place in the main window
        elif action == "minimise active":
            subprocess.run(["xdotool", "getactivewindow", "windowminimize", "--sync"],
                           env=program_env, check=False, timeout=30)
            pump(0.3)
        elif action == "activate main":
            subprocess.run(["xdotool", "windowactivate", main_x_window],
                           env=program_env, check=False)
            pump(0.3)
        elif action == "alt+F3":
            # KWin's window menu takes keys once it is there: on the screen.
            before = os.path.join(runtime, "before-menu.png")
            subprocess.run(["import", "-window", "root", before], env=outer, check=True)
            key(action)
            after = os.path.join(runtime, "menu.png")

            def menu_shown():
                subprocess.run(["import", "-window", "root", after], env=outer, check=True)
                return changed_rect(before, after)
            check(wait_for(menu_shown, 10) is not None, "Alt+F3 opens KWin's window menu")
        elif action.startswith("menu "):
            key(action.split()[1])
        else:
            key(action)
            if action.startswith("super+") or action == "alt+F9":
                pump(0.5)  # the window manager's minimise, then the next key
        if x11 and action in ("minimise active", "super+Next", "alt+F9", "menu n"):
            # What the window manager made of it, for the record: some minimise the whole
            # program, some the window alone, xfwm4 no window that has an owner.
            hidden = [t for t in (TITLE, "Fehler", "Info", "Optionen")
                      if t == TITLE and main_x_window and window_hidden(main_x_window)
                      or t != TITLE and x_window(t) is None and find_hidden(t)]
            print(f"     ({action}: minimised {hidden or 'nothing'})")

    # Each window: how it opens, how it is found, its title, how it closes, and whether
    # it blocks the main window. The options window does not: after the main window had
    # the keyboard, Optionen brings it to the front again (from minimised, too).
    windows = [("the message", ["alt+l"], message, "Fehler", "Return", True),  # Leer: an error
               ("the info window", ["alt+f", "Return"], info_window, "Info", "alt+s", True),
               ("the options window", ["alt+i"], options_window, "Optionen", "alt+s", False)]
    for kind, opening, find, title, closing, modal in windows:
        for what, actions in attempts:
            untouched = not actions
            if not modal and actions:
                if not x11 and actions != ["click"]:
                    continue  # where the keyboard goes after Wayland's keys is the desktop's
                actions = actions + (["activate main"] if x11 else []) + opening
            for k in opening:
                key(k)
            shown = wait_for(find, 10)
            if not check(shown is not None and shown.name == title, f"{what}: {kind} opens"):
                break
            if untouched:
                photograph(title.lower())
                if title != "Optionen":
                    check_title_bar(title, "close")  # nothing to minimise or maximise it with
                if x_client:
                    # What the window manager draws in the title bar is this name.
                    named = wait_for(lambda: x_focus() == title, 5)
                    check(named is not None, f"{kind} has the keyboard and the title {title!r} "
                                             f"on the X server ({x_focus()!r})")
            for action in actions:
                step(action)
            key(closing)
            closed = wait_for(lambda: find() is None, 5)
            if not check(closed is not None, f"after {what}, {closing} closes {kind}"):
                # Not typed again: the check says where the keyboard was.
                print(f"     the focus: {focus_report()}"
                      + (f"; the X server's: {x_focus()!r}" if x_client else ""))
                photograph(f"{title.lower()}-left-open")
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
    with open(program_log_path) as f:
        errors = [line.strip() for line in f if "XCB error" in line]
    check(not errors, f"the program writes no X error ({errors[:3]})")
finally:
    if program is not None and program.poll() is None:
        program.kill()
    server.terminate()
    try:
        server.wait(timeout=10)
    except subprocess.TimeoutExpired:
        server.kill()
    if shortcuts is not None:
        shortcuts.terminate()
        shortcuts.wait(timeout=10)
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
print(f"PASS: no window of the program is lost under {compositor} ({mode})")
