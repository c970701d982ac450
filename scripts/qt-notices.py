#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the notices a static Qt for Windows owes its third parties.

Reads every qt_attribution.json of a qtbase source tree and the config.summary of its
build, and writes into OUT_DIR:
  notices.txt     every attribution entry of what this build contains, with its licence's
                  full text, for the Windows zip's THIRD-PARTY.txt;
  left-out.txt    the entries it leaves out, one a line: folder, Id and why;
  config.summary  the summary it was made from;
  attributions/   the attribution files and the licence files they name, as in the source,
                  so that the notices can be checked against them later.
It fails when a library that config.summary says Qt bundles has no attribution entry.

Usage: qt-notices.py QTBASE_SOURCE_DIR CONFIG_SUMMARY OUT_DIR
"""

import json
import os
import re
import shutil
import sys
import textwrap

# Where each bundled library that config.summary names ("Using system X ... no") lies.
BUNDLED = {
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

# What a static Qt for Windows does not contain: (folder or Id, why, and the
# config.summary line whose "yes" would bring it in). Everything else is listed, so that
# what a newer Qt adds is never left out unnoticed.
LEFT_OUT = [
    ("cmake/3rdparty", "CMake scripts of Qt's own build, not compiled into Qt", None),
    ("tests", "Qt's own tests", None),
    ("util", "Qt's maintenance tools (webgradients is kept: its data is in Qt GUI)", None),
    ("src/3rdparty/android", "Android only", None),
    ("src/3rdparty/gradle", "Android only", None),
    ("src/3rdparty/wasm", "WebAssembly only", None),
    ("src/3rdparty/xcb", "the X11 platform plugin only", None),
    ("src/plugins/platforms/cocoa", "macOS only", None),
    ("qeventdispatcher_cf", "macOS and iOS only", None),
    ("src/3rdparty/forkfd", "QProcess on Unix only", None),
    ("src/3rdparty/pixman", "ARM NEON only", None),
    ("valgrind", "Linux and macOS only", None),
    ("linuxperf", "Linux and Android only", None),
    ("src/network", "Qt Network is not built", "Qt Network"),
    ("src/3rdparty/libpsl", "Qt Network is not built", "Qt Network"),
    ("src/dbus", "Qt D-Bus is not built", "Qt D-Bus"),
    ("src/gui/vulkan", "Vulkan is not built", "Vulkan"),
    ("src/3rdparty/VulkanMemoryAllocator", "Vulkan is not built", "Vulkan"),
    ("src/3rdparty/libjpeg", "JPEG is not built", "JPEG"),
    ("src/3rdparty/md4c", "Markdown is not read", "MarkdownReader"),
]
# Kept although under a folder left out above.
KEPT = {"webgradients"}

# Credits that a licence asks to appear in the documentation, by SPDX identifier.
CREDITS = {
    "FTL": "Portions of this software are copyright (C) {year} The FreeType Project "
    "(www.freetype.org). All rights reserved.",
    "IJG": "This software is based in part on the work of the Independent JPEG Group.",
}


def read_summary(path):
    """Returns config.summary's lines as (indent, label, value or None)."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip():
                continue
            indent = len(line) - len(line.lstrip(" "))
            match = re.match(r"\s*(\S.*?) \.+ (\S.*)$", line)
            if match:
                rows.append((indent, match.group(1), match.group(2).strip()))
            else:
                rows.append((indent, line.strip(), None))
    return rows


def summary_value(rows, label):
    for _, row_label, value in rows:
        if row_label == label:
            return value
    return None


def bundled_libraries(rows):
    """The names of "Using system X ... no" lines whose feature is on."""
    names = []
    for i, (indent, label, value) in enumerate(rows):
        match = re.fullmatch(r"Using system (\S+)", label)
        if not match or value != "no":
            continue
        # The feature it belongs to is the nearest line above it that is indented less.
        parent = next((r for r in reversed(rows[:i]) if r[0] < indent), None)
        if parent is None or parent[2] in (None, "yes"):
            names.append(match.group(1))
    return names


def read_attributions(source):
    """Yields (folder relative to the source, entry) for every attribution entry."""
    found = []
    for top, dirs, files in os.walk(source):
        dirs[:] = sorted(d for d in dirs if d not in ("debian", ".pc"))
        if "qt_attribution.json" in files:
            path = os.path.join(top, "qt_attribution.json")
            with open(path, encoding="utf-8") as f:
                # Qt's files put line breaks inside strings.
                data = json.loads(f.read(), strict=False)
            for entry in data if isinstance(data, list) else [data]:
                found.append((os.path.relpath(top, source), entry))
    return found


def under(folder, prefix):
    return folder == prefix or folder.startswith(prefix + "/")


def why_left_out(folder, entry, rows):
    if entry["Id"] in KEPT:
        return None
    for key, reason, brought_in_by in LEFT_OUT:
        if key == entry["Id"] or under(folder, key):
            if brought_in_by and summary_value(rows, brought_in_by) != "no":
                return None
            return reason
    return None


def license_files(entry):
    files = entry.get("LicenseFiles") or entry.get("LicenseFile") or []
    return [files] if isinstance(files, str) else list(files)


def indented(text):
    return "\n".join(("  " + line).rstrip() for line in text.strip("\n").splitlines())


def notice(source, folder, entry, bundled_as):
    name = entry["Name"]
    version = entry.get("Version")
    title = f"{name}, version {version}" if version and len(version) < 50 else name
    lines = [title, "-" * len(title), ""]
    usage = entry.get("QtUsage", "").strip()
    where = f"In Qt's source: {folder}" + (f"/{entry['Path']}" if "Path" in entry else "")
    if bundled_as:
        where += f" (Qt's own copy of {bundled_as}, built into this Qt)"
    lines += textwrap.wrap(where + ". " + usage, 78) + [""]
    if entry.get("Homepage"):
        lines += [f"Homepage: {entry['Homepage']}", ""]
    copyright_text = entry.get("Copyright", "")
    if entry.get("CopyrightFile"):
        with open(os.path.join(source, folder, entry["CopyrightFile"]), encoding="utf-8") as f:
            copyright_text = f.read()
    if copyright_text.strip():
        lines += [indented(copyright_text), ""]
    licence = entry.get("License", "")
    if entry.get("LicenseId"):
        licence += f" ({entry['LicenseId']})"
    lines += [f"Licence: {licence}", ""]
    for file in license_files(entry):
        with open(os.path.join(source, folder, file), encoding="utf-8", errors="replace") as f:
            lines += [indented(f.read()), ""]
    return "\n".join(lines) + "\n"


def credits_for(entries):
    """The credits of CREDITS for the licences of the entries, each once, with the latest
    year any of its entries' copyright names."""
    years = {}
    for _, entry in entries:
        ids = re.findall(r"[A-Za-z0-9.+-]+", entry.get("LicenseId", ""))
        for key in CREDITS:
            if key in ids:
                found = re.findall(r"\b(?:19|20)\d\d\b", entry.get("Copyright", ""))
                years[key] = max([years.get(key, 0)] + [int(y) for y in found])
    return [CREDITS[key].format(year=year or "") for key, year in years.items()]


def copy_attribution_files(source, entries, out):
    for folder, entry in entries:
        target = os.path.join(out, "attributions", folder)
        os.makedirs(target, exist_ok=True)
        names = ["qt_attribution.json"] + license_files(entry)
        if entry.get("CopyrightFile"):
            names.append(entry["CopyrightFile"])
        for name in names:
            destination = os.path.normpath(os.path.join(target, name))
            os.makedirs(os.path.dirname(destination), exist_ok=True)
            shutil.copyfile(os.path.join(source, folder, name), destination)


def main(source, summary, out):
    rows = read_summary(summary)
    building_for = next((label for _, label, _ in rows if label.startswith("Building for:")), "")
    if "win32" not in building_for:
        sys.exit(f"{summary}: not a build for Windows ({building_for!r}); "
                 "the list of what it leaves out is made for one")
    entries = read_attributions(source)
    if not entries:
        sys.exit(f"no qt_attribution.json under {source}")

    bundled_folder = {}
    for name in bundled_libraries(rows):
        if name not in BUNDLED:
            sys.exit(f"{summary} says Qt bundles {name}, which {sys.argv[0]} does not know: "
                     "add where its qt_attribution.json lies to BUNDLED")
        bundled_folder[BUNDLED[name]] = name

    kept, left_out = [], []
    for folder, entry in entries:
        reason = why_left_out(folder, entry, rows)
        if reason:
            left_out.append((folder, entry, reason))
        else:
            kept.append((folder, entry))
    for folder, name in bundled_folder.items():
        if not any(under(f, folder) for f, _ in kept):
            sys.exit(f"Qt bundles {name}, but no attribution entry under {folder} is kept")

    os.makedirs(out, exist_ok=True)
    parts = []
    credits = credits_for(kept)
    if credits:
        parts.append("\n".join(textwrap.fill(c, 78) for c in credits) + "\n")
    for folder, entry in kept:
        bundled_as = next((n for f, n in bundled_folder.items() if under(folder, f)), None)
        parts.append(notice(source, folder, entry, bundled_as))
    with open(os.path.join(out, "notices.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(parts))
    with open(os.path.join(out, "left-out.txt"), "w", encoding="utf-8") as f:
        for folder, entry, reason in left_out:
            f.write(f"{folder}\t{entry['Id']}\t{reason}\n")
    shutil.copyfile(summary, os.path.join(out, "config.summary"))
    copy_attribution_files(source, entries, out)
    print(f"{len(kept)} notices, {len(left_out)} entries left out, bundled: "
          f"{', '.join(bundled_folder.values())}", file=sys.stderr)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
