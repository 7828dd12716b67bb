"""Drives the program by keyboard alone under the Orca screen reader and checks what
Orca would say after each key (orca_session.py).
    check_orca.py TURMLABOR_EXECUTABLE
"""
import subprocess
import sys

from orca_session import check, env, finish, heard, heard_once, orca_running, press, step, \
    wait_until_quiet, wait_until_said, words_heard

program = None
with orca_running():
    try:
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
        check(heard_once(said, "Stapel erzeugt, leer", "notification"), "Erzeugen is heard")
        said = step(["4", "2", "alt+p"], "oben:")
        check(heard_once(said, '1 Element, oben: "42"', "notification"), "Push: count and top")

        said = step(["alt+t"], "OK push button")
        check(heard_once(said, "Information", "alert"), "Top: one alert of kind Information")
        check(heard_once(said, 'Folgender Eintrag steht ganz oben: "42"'), "its text once")
        step(["Return"], "Tasten:")

        said = step(["alt+i"], "check box")
        check(any("Optionen dialog" in s for s in said), "the options window is announced")
        said = step(["alt+f"], "spin button")
        check(heard_once(said, "Breite der Felder (10-200)", "spin button", "75"),
              "the width field is a spin button with its value")
        said = step(["Up"], "80")
        check(words_heard(said) == ["80"], "Up is heard as the new number")
        said = step(["alt+a"], "not checked")
        check(heard_once(said, "Anführungszeichen entfernt: 1 Element, oben: 42", "notification"),
              "switching quoting off is heard with the rewritten top")
        step(["alt+p"], "not checked")  # Pop reports nothing from now on
        step(["alt+s"], "Tasten:")

        said = step(["alt+o"], "Entnommen")
        check(heard_once(said, "Entnommen: Stapel leer", "notification"), "Pop without report is heard")

        said = step(["alt+f"], "Turmlabor-Projekt")
        # Orca 48 speaks a dialog's description twice (as the description, and again where
        # Orca 43 spoke it alone, for want of labels that name nothing): heard, once or so.
        check(heard(said, "Schließen mit S oder Alt+S", "Info dialog"),
              "the info window says how to close it")
        check(heard_once(said, "Turmlabor 1.1"), "its text is read once")
        said = step(["Tab", "Tab"], "link")
        check(not any("Turmlabor 1.1" in s for s in said), "Tab does not read the text again")
        step(["s"], "Tasten:")

        said = step(["alt+d", "n"], "gelöscht")
        check(heard_once(said, "Stapel gelöscht", "notification"), "Neu beginnen is heard")

        press("alt+n")
        check(program.wait(timeout=15) == 0, f"the program ends with exit code {program.returncode}")
    finally:
        if program is not None and program.poll() is None:
            program.kill()
finish("what Orca says after every key")
