"""Drives the program by keyboard alone under the Orca screen reader and checks what
Orca would say after each key, from the "SPEECH OUTPUT" lines of its debug log.

Started by with_screen_reader_bus.sh (own D-Bus session, accessibility bus, Xvfb). Orca
speaks through speech-dispatcher and eSpeak NG into libao's null driver, so no sound card
is needed; the whole setup lives in a temporary home.
    check_orca.py TURMLABOR_EXECUTABLE
"""
import os
import re
import subprocess
import sys
import tempfile
import time

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


home = tempfile.mkdtemp(prefix="turmlabor-orca-")
log_path = os.path.join(home, "orca.log")
env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
           XDG_DATA_HOME=os.path.join(home, "data"), XDG_RUNTIME_DIR=os.path.join(home, "run"))
os.makedirs(os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher"))
os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
with open(os.path.join(home, ".libao"), "w") as f:
    f.write("default_driver=null\n")
with open("/etc/speech-dispatcher/speechd.conf") as system, open(
        os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher", "speechd.conf"), "w") as f:
    f.write(system.read())
    f.write('AudioOutputMethod "libao"\nAddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
            'DefaultModule espeak-ng\nDefaultLanguage "de"\n')

# Orca as installed, its debug file opened line-buffered, so each line can be read as soon
# as Orca has written it rather than a buffer later.
ORCA_LINE_BUFFERED = """
import builtins, runpy, sys
log_path = sys.argv[-1].split("=", 1)[1]
real_open = builtins.open
def open_line_buffered(file, mode="r", *args, **kwargs):
    if file == log_path and "w" in mode:
        return real_open(file, mode, 1, encoding="utf-8")
    return real_open(file, mode, *args, **kwargs)
builtins.open = open_line_buffered
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'\s?\{", re.S)


def spoken():
    try:
        with open(log_path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except FileNotFoundError:
        return []
    # Continuation lines of a long utterance are indented in the log.
    return [" ".join(s.split()) for s in SPEECH.findall(text)]


def wait_until_said(part, since=0, seconds=15.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if any(part in s for s in spoken()[since:]):
            return True
        time.sleep(0.2)
    return False


def wait_until_quiet(quiet=1.5, seconds=15.0):
    """Waits until Orca has said nothing new for `quiet` seconds: that something is said
    only once can be seen only by listening on for a while after it."""
    deadline = time.monotonic() + seconds
    count, since = len(spoken()), time.monotonic()
    while time.monotonic() < deadline:
        time.sleep(0.1)
        now = len(spoken())
        if now != count:
            count, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, env=env)


def press(key):
    """One key as a person types it: an Alt chord with short gaps, since a chord typed
    with no delay races the key's way through the screen reader."""
    if key.startswith("alt+"):
        xdotool("keydown", "alt")
        time.sleep(0.15)
        xdotool("key", key[4:])
        time.sleep(0.1)
        xdotool("keyup", "alt")
    else:
        xdotool("key", key)


def step(keys, until):
    """Types the keys at a person's pace, waits until Orca has said `until` and has then
    fallen quiet (it speaks some way behind the keys), and returns what it said, the
    keys' echo left out."""
    mark = len(spoken())
    for key in keys:
        press(key)
        time.sleep(0.5)
    wait_until_said(until, since=mark)
    wait_until_quiet()
    said = [s for s in spoken()[mark:] if not re.fullmatch(r"(left alt|return|tab|\w)\s*", s)]
    print(f"  {' '.join(keys)} -> {said}")
    return said


def said_once(said, part):
    return sum(part in s for s in said) == 1


helpers = []
program = None
try:
    helpers.append(subprocess.Popen(["openbox"], env=env, stderr=subprocess.DEVNULL))
    helpers.append(subprocess.Popen(["/usr/bin/python3", "-c", ORCA_LINE_BUFFERED, "--replace",
                                     f"--debug-file={log_path}"], env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    check(wait_until_said("Screen reader on", seconds=30), "Orca speaks")

    # Qt hands every key to the screen reader first and keeps a copy until it answers;
    # the program ends on Alt+N with such copies still waiting (Qt's own, 88 bytes each),
    # which LeakSanitizer would report. The other end-to-end tests check for leaks.
    program_env = dict(env)
    if "ASAN_OPTIONS" in program_env:
        program_env["ASAN_OPTIONS"] += ":detect_leaks=0"
    program = subprocess.Popen([sys.argv[1]], env=program_env)
    check(wait_until_said("Turmlabor - Demonstration frame"), "the main window is announced")
    check(wait_until_said("Tasten: Alt+E Erzeugen"), "the entry field tells the keys")
    wait_until_quiet(1.0)

    said = step(["alt+e"], "Stapel erzeugt")
    check(said_once(said, "notification Stapel erzeugt, leer"), "Erzeugen is heard")
    said = step(["4", "2", "alt+p"], "oben:")
    check(said_once(said, 'notification 1 Element, oben: "42"'), "Push: count and top")

    said = step(["alt+t"], "OK push button")
    check(said_once(said, "alert Information"), "Top: one alert of kind Information")
    check(said_once(said, 'Folgender Eintrag steht ganz oben: "42"'), "its text once")
    step(["Return"], "Tasten:")

    said = step(["alt+i"], "check box")
    check(any("Optionen dialog" in s for s in said), "the options window is announced")
    said = step(["alt+f"], "spin button")
    check(said_once(said, "Breite der Felder (10-200): 75 spin button"),
          "the width field is a spin button with its value")
    said = step(["Up"], "80")
    check(said == ["80"], "Up is heard as the new number")
    said = step(["alt+a"], "not checked")
    check(said_once(said, "notification Anführungszeichen entfernt: 1 Element, oben: 42"),
          "switching quoting off is heard with the rewritten top")
    step(["alt+p"], "not checked")  # Pop reports nothing from now on
    step(["alt+s"], "Tasten:")

    said = step(["alt+o"], "Entnommen")
    check(said_once(said, "notification Entnommen: Stapel leer"), "Pop without report is heard")

    said = step(["alt+f"], "Turmlabor-Projekt")
    check(said_once(said, "Info dialog Schließen mit S oder Alt+S"),
          "the info window says how to close it")
    check(said_once(said, "Turmlabor 1.1"), "its text is read once")
    said = step(["Tab", "Tab"], "link")
    check(not any("Turmlabor 1.1" in s for s in said), "Tab does not read the text again")
    step(["s"], "Tasten:")

    said = step(["alt+d", "n"], "gelöscht")
    check(said_once(said, "notification Stapel gelöscht"), "Neu beginnen is heard")

    press("alt+n")
    check(program.wait(timeout=15) == 0, f"the program ends with exit code {program.returncode}")
finally:
    if program is not None and program.poll() is None:
        program.kill()
    for helper in reversed(helpers):
        helper.terminate()
    # speech-dispatcher was started for Orca and outlives it; it is ours by its socket.
    subprocess.run(["pkill", "-f", env["XDG_RUNTIME_DIR"]], check=False)
    subprocess.run(["pkill", "-f", "sd_espeak-ng"], check=False)
    for helper in helpers:
        try:
            helper.wait(timeout=10)
        except subprocess.TimeoutExpired:
            helper.kill()

if failures:
    print(f"{len(failures)} check(s) failed; Orca's log: {log_path}")
    sys.exit(1)
print("PASS: what Orca says after every key")
