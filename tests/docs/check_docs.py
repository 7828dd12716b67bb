"""The README and the guides name only pictures that exist, and every text they quote (in
German quotation marks, „…“) is one of the program's texts (a caption, a message, a
status, a menu command, a text of its desktop entry, setup or page) or one of the few
texts of other programs listed below.
A text changed in the program makes the guide that quotes it fail here. The developers'
guide names only source paths that are there and CMake targets that are defined, so a
file moved or a target renamed makes it fail too.
    check_docs.py SOURCE_DIR
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
documents = [root / "README.md", *sorted((root / "docs").rglob("*.md"))]
failures = []

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPES = {"n": "\n", "r": "\n", "t": "\t", '"': '"', "\\": "\\"}


def unescape(text):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), text)


def source_texts(path):
    """The string literals of a C++ file, those written as one ("a" "b") joined."""
    text = re.sub(r'"\s*\n\s*"', "", path.read_text(encoding="utf-8"))
    for literal in LITERAL.findall(text):
        yield unescape(literal)


def without_access_keys(text):
    return re.sub(r"&(.)", r"\1", text)


texts = []
for folder in ("app", "stack", "options", "info", "toolkit", "platform", "web"):
    for path in sorted((root / folder).rglob("*")):
        if path.suffix in (".cpp", ".h"):
            texts += [without_access_keys(t) for t in source_texts(path)]
for pattern in ("data/*.in", "data/windows/*", "web/page/*"):
    for path in sorted(root.glob(pattern)):
        if path.is_file():
            texts.append(without_access_keys(path.read_text(encoding="utf-8", errors="replace")))
lines = [line.strip() for text in texts for line in text.split("\n")]
# A number the program fills in (%1) matches any number.
numbered = [re.sub(r"%\d|\d+", "#", line) for line in lines]


# Texts of other programs that the guides quote in the same marks, each with where it is
# seen: a quote that is neither the program's nor one of these fails.
OTHER_PROGRAMS = {
    "Kontrastdesigns": "Windows 11: Einstellungen › Barrierefreiheit",
    "Vergrößerung": "GNOME's German settings: Barrierefreiheit",
    "Zoom": "iPadOS: Einstellungen › Bedienungshilfen",
    "Zum Home-Bildschirm": "Safari's share menu on an iPad",
    "App installieren": "Chrome's menu on Android",
    "option": "the Option key of an iPad's keyboard",
    "Apps und Features": "Windows' settings",
    "unbekannter Herausgeber": "Windows SmartScreen",
    "Verzeichnis": "Moodle's activities",
    "Öffnen": "Moodle's file display",
    "In neuem Fenster": "Moodle's file display",
    "Dateien": "IServ's modules",
    "URL Rewrite": "the IIS module of that name",
}


def programs_text(quoted):
    quoted = " ".join(quoted.split())
    if any(quoted in line for line in lines):
        return True
    general = re.sub(r"\d+", "#", quoted)
    return any(general in line for line in numbered)


for document in documents:
    text = document.read_text(encoding="utf-8")
    name = document.relative_to(root)
    for picture in re.findall(r"!\[[^\]]*\]\(([^)\s]+)\)", text):
        if not (document.parent / picture).is_file():
            failures.append(f"{name} shows {picture}, which is not there")
    for quoted in re.findall(r"„([^“]*)“", text):
        if " ".join(quoted.split()) not in OTHER_PROGRAMS and not programs_text(quoted):
            failures.append(f"{name} quotes „{quoted}“, which the program does not say")

# The developers' guide: a path in backticks with a folder in it (`toolkit/form.h`,
# `platform/`, `tests/web/*.mjs`) names files of the tree; a `turmlabor…` name that no
# path is names a CMake target. Paths of a build (build-…/, <build>) and of the system
# (/usr/…, ~/.cache/…) are not the tree's.
guide = root / "docs" / "development.md"
targets = set()
for cmake in root.rglob("CMakeLists.txt"):
    if any(part.startswith("build") or part == "node_modules" for part in cmake.relative_to(root).parts):
        continue
    targets.update(re.findall(r"(?:add_library|add_executable|qt_add_executable|qt_add_plugin|"
                              r"add_custom_target)\(\s*(\w+)", cmake.read_text(encoding="utf-8")))
TREE = ("app", "bench", "cmake", "data", "docs", "fuzz", "info", "options", "platform",
        "scripts", "stack", "tests", "toolkit", "web", ".ci")
for token in re.findall(r"`([^`\n]+)`", guide.read_text(encoding="utf-8")):
    token = token.split(" ")[0].split(":")[0].rstrip(",.;")
    first = token.split("/")[0]
    if "/" in token and first in TREE:
        if not any(root.glob(token.rstrip("/"))):
            failures.append(f"docs/development.md names {token}, which is not there")
    elif re.fullmatch(r"turmlabor_\w+", token) and token not in targets:
        failures.append(f"docs/development.md names the target {token}, which no CMakeLists.txt defines")

for failure in failures:
    print("FAIL", failure)
if failures:
    sys.exit(1)
print(f"PASS: {len(documents)} documents: their pictures are there, their quotes are the program's;"
      " the developers' guide's paths and targets are the tree's")
