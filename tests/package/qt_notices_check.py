#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a THIRD-PARTY.txt against what the static Qt it names was built from.

RECORD is the folder scripts/build-qt-windows.sh keeps in the Qt prefix: the build's
config.summary, the attribution files of its source with the licence files they name, and
left-out.txt. Fails when
  - a library config.summary says Qt bundles ("Using system X ... no", its feature on) has
    no notice, or is among those left out;
  - any attribution entry is neither noticed nor left out with a reason.
An entry is noticed when THIRD-PARTY.txt holds its name, its copyright lines and the whole
text of every licence file it names (spaces and line ends aside).

Usage: qt_notices_check.py THIRD_PARTY_TXT RECORD
"""

import json
import os
import re
import sys

# Where Qt's source keeps each library that config.summary can name as bundled.
BUNDLED_FOLDERS = {
    "zlib": "src/3rdparty/zlib",
    "DoubleConversion": "src/3rdparty/double-conversion",
    "libb2": "src/3rdparty/blake2",
    "PCRE2": "src/3rdparty/pcre2",
    "FreeType": "src/3rdparty/freetype",
    "HarfBuzz": "src/3rdparty/harfbuzz-ng",
    "libjpeg": "src/3rdparty/libjpeg",
    "libpng": "src/3rdparty/libpng",
    "libmd4c": "src/3rdparty/md4c",
}


def flat(text):
    return " ".join(text.split())


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def bundled_libraries(summary):
    """The X of every "Using system X ... no" line whose feature, the nearest line above it
    that is indented less, is not off: "JPEG ... no" bundles no libjpeg."""
    names = []
    above = []  # (indent, value) of the lines above
    for line in summary.splitlines():
        if not line.strip():
            continue
        indent = len(line) - len(line.lstrip(" "))
        match = re.match(r"\s*(\S.*?) \.+ (\S+)\s*$", line)
        value = match.group(2) if match else None
        system = re.fullmatch(r"Using system (\S+)", match.group(1)) if match else None
        if system and value == "no":
            feature = next((v for i, v in reversed(above) if i < indent), None)
            if feature in (None, "yes"):
                names.append(system.group(1))
        above.append((indent, value))
    return names


def main(third_party, record):
    notices = flat(read(third_party))
    summary = read(os.path.join(record, "config.summary"))
    bundled = bundled_libraries(summary)
    if len(bundled) < 5:
        return [f"config.summary names only {bundled} as bundled: is it Qt's summary?"]

    entries = []  # (folder, entry)
    attributions = os.path.join(record, "attributions")
    for top, _, files in os.walk(attributions):
        if "qt_attribution.json" in files:
            data = json.loads(read(os.path.join(top, "qt_attribution.json")), strict=False)
            for entry in data if isinstance(data, list) else [data]:
                entries.append((os.path.relpath(top, attributions), entry))
    left_out = {}
    for line in read(os.path.join(record, "left-out.txt")).splitlines():
        folder, entry_id, reason = line.split("\t")
        left_out[(folder, entry_id)] = reason

    def missing_parts(folder, entry):
        parts = [("name", entry["Name"]), ("copyright", entry.get("Copyright", ""))]
        files = entry.get("LicenseFiles") or entry.get("LicenseFile") or []
        for file in [files] if isinstance(files, str) else files:
            parts.append((file, read(os.path.join(attributions, folder, file))))
        return [what for what, text in parts if flat(text) not in notices]

    failures = []
    for name in bundled:
        folder = BUNDLED_FOLDERS.get(name)
        if folder is None:
            failures.append(f"Qt bundles {name}: which attribution file is its? (add it here)")
            continue
        own = [(f, e) for f, e in entries if f == folder or f.startswith(folder + "/")]
        if not own:
            failures.append(f"Qt bundles {name}, but the record has no attribution in {folder}")
        for f, entry in own:
            if (f, entry["Id"]) in left_out:
                failures.append(f"Qt bundles {name}, but {entry['Id']} is left out")
            elif missing_parts(f, entry):
                failures.append(f"Qt bundles {name}: THIRD-PARTY.txt lacks the "
                                f"{', '.join(missing_parts(f, entry))} of {entry['Id']}")
    noticed = 0
    for folder, entry in entries:
        if (folder, entry["Id"]) in left_out:
            continue
        missing = missing_parts(folder, entry)
        if missing:
            failures.append(f"{folder}: {entry['Id']} is neither left out nor noticed: "
                            f"THIRD-PARTY.txt lacks its {', '.join(missing)}")
        else:
            noticed += 1
    if not failures:
        print(f"THIRD-PARTY.txt: {noticed} notices of Qt's third parties, every bundled library "
              f"({', '.join(bundled)}) among them; {len(left_out)} entries not in this build")
    return failures


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    problems = main(*sys.argv[1:])
    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    sys.exit(1 if problems else 0)
