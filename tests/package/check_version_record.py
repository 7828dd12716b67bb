"""Reads a Windows executable's version record and checks every entry.

Every name must also be writable in code page 1252, which the record declares."""
import sys

import pefile

exe, maker, maker_line, web_address, version = sys.argv[1:6]
pe = pefile.PE(exe)

strings = {}
translations = []
for info in pe.FileInfo[0]:
    if info.Key == b"StringFileInfo":
        for table in info.StringTable:
            assert table.LangID == b"040704E4", f"string table {table.LangID!r}"
            # pefile hands the UTF-16 strings over as UTF-8.
            strings.update({k.decode(): v.decode("utf-8") for k, v in table.entries.items()})
    elif info.Key == b"VarFileInfo":
        for var in info.Var:
            translations.append(var.entry.get(b"Translation"))

record = version  # four numbers, as the record carries them
expected = {
    "FileDescription": "Demo zum Turmlabor",
    "FileVersion": record,
    "ProductVersion": record,
    "OriginalFilename": "Turmlabor.exe",
    "InternalName": "",
    "ProductName": "",
    "LegalTrademarks": "",
    "CompanyName": maker,
    "LegalCopyright": maker_line,
    "Comments": f"http://{web_address}/",
}
failures = [f"{key}: {strings.get(key)!r} != {value!r}"
            for key, value in expected.items() if strings.get(key) != value]
if translations != ["0x0407 0x04e4"]:
    failures.append(f"Translation: {translations!r}")
fixed = pe.VS_FIXEDFILEINFO[0]
numbers = [int(n) for n in record.split(".")]
if [fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
        fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF] != numbers:
    failures.append("FILEVERSION numbers")
def resources(kind):
    return [entry for e in pe.DIRECTORY_ENTRY_RESOURCE.entries
            if e.id == pefile.RESOURCE_TYPE[kind] for entry in e.directory.entries]


# Qt gives each window class the icon named IDI_ICON1.
icon_names = [e.name.string.decode() for e in resources("RT_GROUP_ICON") if e.name]
if icon_names != ["IDI_ICON1"]:
    failures.append(f"the icon is not named IDI_ICON1: {icon_names!r}")

# The manifest: Windows 10 and 11, per-monitor DPI awareness, common controls 6.
manifests = [e for e in resources("RT_MANIFEST") if e.id == 1]
if not manifests:
    failures.append("no application manifest")
else:
    data = manifests[0].directory.entries[0].data.struct
    manifest = pe.get_data(data.OffsetToData, data.Size).decode("utf-8")
    for part in ("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", ">PerMonitorV2<", ">true/pm<",
                 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"',
                 'level="asInvoker"'):
        if part not in manifest:
            failures.append(f"the manifest lacks {part}")

for key in ("CompanyName", "LegalCopyright"):
    try:
        strings.get(key, "").encode("cp1252")
    except UnicodeEncodeError:
        failures.append(f"{key} is not code page 1252: {strings.get(key)!r}")

for failure in failures:
    print("FAIL:", failure)
if failures:
    sys.exit(1)
print("PASS: version record", record, "with German 0407 / code page 1252, the icon and the manifest")
