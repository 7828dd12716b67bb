"""The browser version under the Orca screen reader: Chromium (with its accessibility
switched on, as a screen reader's user has it) shows the page from the served site of
the browser tests (the CTest fixture browser_site); the
student works by keyboard on the program, as in the desktop's Orca check, and every
status and every message must be spoken, each once, from the page's live region and
alert. Run inside with_screen_reader_bus.sh.
    check_orca_browser.py SITE_SESSION       (the folder that holds the site's address)
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from orca_session import check, env, finish, home, orca_running, said_once, spoken, step, \
    wait_until_logged, wait_until_quiet  # noqa: E402


with open(os.path.join(sys.argv[1], "address"), encoding="utf-8") as address:
    url = address.read().strip()

browser = None
with orca_running():
    try:
        browser = subprocess.Popen(
            ["/usr/bin/chromium", "--force-renderer-accessibility", "--no-sandbox",
             "--no-first-run", "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--disable-features=Translate", "--window-size=1000,800", f"--user-data-dir={home}/chromium", url],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The program has started when the page gives the keyboard to its canvas. Orca
        # puts a web page in browse mode, where letters move through the page; on the
        # canvas, an application, it switches to focus mode by itself when it hears the
        # focus arrive, which it may not while the page is still settling: then the
        # student switches, as Orca users do (Orca+A).
        check(wait_until_logged("locusOfFocus: [embedded | Turmlabor – gezeichnete Fenster]",
                                "to [embedded: 'Turmlabor – gezeichnete Fenster']",  # Orca 48
                                seconds=90), "the canvas has the keyboard")
        wait_until_quiet(2.0)
        if not any("Focus mode" in s for s in spoken()):
            step(["orca+a"], "Focus mode")
        check(not any("editable" in s or "entry" in s for s in spoken()),
              "the canvas is not announced as a text field")

        said = step(["alt+e"], "Stapel erzeugt")
        check(said_once(said, "Stapel erzeugt, leer"), "Erzeugen is heard")
        said = step(["4", "2", "alt+p"], "oben:")
        check(said_once(said, '1 Element, oben: "42"'), "Push: count and top")

        said = step(["alt+t"], "ganz oben")
        check(said_once(said, "Information"), "Top: the message's kind once")
        check(said_once(said, 'Folgender Eintrag steht ganz oben: "42"'), "its text once")
        step(["Return"], "")

        step(["alt+i"], "")  # the options window
        step(["alt+f", "Up"], "")
        said = step(["alt+a"], "Anführungszeichen entfernt")
        check(said_once(said, "Anführungszeichen entfernt: 1 Element, oben: 42"),
              "switching quoting off is heard with the rewritten top")
        step(["alt+p"], "")  # Pop reports nothing from now on
        step(["alt+s"], "")

        said = step(["alt+o"], "Entnommen")
        check(said_once(said, "Entnommen: Stapel leer"), "Pop without report is heard")

        step(["alt+f"], "")  # the info window
        step(["s"], "")

        said = step(["alt+d", "n"], "gelöscht")
        check(said_once(said, "Stapel gelöscht"), "Neu beginnen is heard")

        said = step(["alt+n"], "beendet")
        check(any("Turmlabor wurde beendet" in s for s in said), "the end page is heard")
    finally:
        if browser is not None:
            browser.terminate()
            try:
                browser.wait(timeout=10)
            except subprocess.TimeoutExpired:
                browser.kill()
finish("what Orca says in the browser after every key")
