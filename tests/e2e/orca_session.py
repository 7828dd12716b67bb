"""What the Orca checks share: Orca as installed, in a temporary home, speaking through
speech-dispatcher and eSpeak NG into libao's null driver (no sound card needed), its
speech read from the "SPEECH OUTPUT" lines of its debug log; keys typed at a person's
pace with xdotool. Run inside with_screen_reader_bus.sh (own D-Bus session,
accessibility bus, Xvfb).
"""
import contextlib
import fcntl
import os
import re
import signal
import subprocess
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


def wait_until_logged(*parts, seconds=15.0):
    """Waits until one of `parts` stands anywhere in Orca's debug log: what Orca has seen,
    said or not (Orca versions word their log differently)."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            with open(log_path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            if any(part in text for part in parts):
                return True
        except FileNotFoundError:
            pass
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
    for modifier, name in (("alt+", "alt"), ("orca+", "Insert")):
        if key.startswith(modifier):
            xdotool("keydown", name)
            time.sleep(0.15)
            xdotool("key", key[len(modifier):])
            time.sleep(0.1)
            xdotool("keyup", name)
            return
    xdotool("key", key)


def step(keys, until):
    """Types the keys at a person's pace, waits until Orca has said `until` and has then
    fallen quiet (it speaks some way behind the keys), and returns what it said, the
    keys' echo left out. With `until` empty, only until it has fallen quiet."""
    mark = len(spoken())
    for key in keys:
        press(key)
        time.sleep(0.5)
    if until:
        wait_until_said(until, since=mark)
    wait_until_quiet()
    said = [s for s in spoken()[mark:] if not re.fullmatch(r"(left alt|return|tab|\w)\s*", s)]
    print(f"  {' '.join(keys)} -> {said}")
    return said


def said_once(said, part):
    return sum(part in s for s in said) == 1


def _words(text):
    """The words a listener hears: punctuation that a voice does not speak at a word's
    ends left out, case ignored."""
    return [w for w in (w.strip(".,;:!?()").casefold() for w in text.split()) if w]


def _times(words, part):
    n = len(part)
    return sum(words[i:i + n] == part for i in range(len(words) - n + 1)) if n else 0


def words_heard(said):
    return _words(" ".join(said))


def heard(said, *parts):
    """Whether each of the parts was heard in the step's speech, however often."""
    words = words_heard(said)
    return all(_times(words, _words(p)) for p in parts)


def heard_once(said, text, *also):
    """Whether the step's speech holds `text` exactly once and each of `also` (a role, a
    value) somewhere, judged by the words heard, not by how one Orca version splits them
    into utterances or orders role and value: Orca 43 says "notification Stapel erzeugt"
    and "… 75 spin button", Orca 48 "notification", "Stapel erzeugt" and "… spin button
    75"."""
    words = words_heard(said)
    return _times(words, _words(text)) == 1 and all(_times(words, _words(a)) for a in also)


# Orca allows one of itself per user on the whole machine: started with --replace, it
# kills every other process named orca of that user, whatever session or root it runs
# in (Orca's own otherOrcas(), by pgrep), so two Orca checks at once end each other.
# They take turns by a lock in /dev/shm, which the Debian roots of the tests share.
ORCA_LOCK = "/dev/shm/turmlabor-orca.lock"
ORCA_LOCK_BOUND = 200  # s: another Orca check takes about a minute, more when loaded


def _orca_turn():
    try:
        fd = os.open(ORCA_LOCK, os.O_RDONLY)
    except FileNotFoundError:
        fd = os.open(ORCA_LOCK, os.O_RDONLY | os.O_CREAT, 0o644)

    def too_long(*_):
        raise SystemExit(f"FAIL another Orca check held {ORCA_LOCK} for {ORCA_LOCK_BOUND} s")
    # Waits until the other check lets go of the lock, at most the bound.
    signal.signal(signal.SIGALRM, too_long)
    signal.alarm(ORCA_LOCK_BOUND)
    try:
        fcntl.flock(fd, fcntl.LOCK_EX)
    finally:
        signal.alarm(0)
    return fd


@contextlib.contextmanager
def orca_running():
    """A window manager and Orca, for as long as the block runs; afterwards nothing of
    them is left."""
    helpers = []
    turn = _orca_turn()
    try:
        helpers.append(subprocess.Popen(["openbox"], env=env, stderr=subprocess.DEVNULL))
        helpers.append(subprocess.Popen(["/usr/bin/python3", "-c", ORCA_LINE_BUFFERED, "--replace",
                                         f"--debug-file={log_path}"], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        # A bound for a loaded machine: Orca has been seen to take over a minute there.
        check(wait_until_said("Screen reader on", seconds=150), "Orca speaks")
        yield
    finally:
        for helper in reversed(helpers):
            helper.terminate()
        # speech-dispatcher was started for Orca and outlives it; it is ours by its socket,
        # and its speech module is its child (another check's Orca may be speaking beside).
        ours = subprocess.run(["pgrep", "-f", env["XDG_RUNTIME_DIR"]], capture_output=True,
                              text=True).stdout.split()
        for pid in ours:
            subprocess.run(["pkill", "-P", pid], check=False)
        subprocess.run(["pkill", "-f", env["XDG_RUNTIME_DIR"]], check=False)
        for helper in helpers:
            try:
                helper.wait(timeout=10)
            except subprocess.TimeoutExpired:
                helper.kill()
        os.close(turn)


def finish(what):
    """Ends the check: exit code 1 and Orca's log named if anything failed."""
    if failures:
        print(f"{len(failures)} check(s) failed; Orca's log: {log_path}")
        raise SystemExit(1)
    print(f"PASS: {what}")
