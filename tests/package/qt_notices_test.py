#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/qt-notices.py and qt_notices_check.py on a small qtbase-like tree: the notices
made pass the check, with a library whose feature is off left out and noticed once it is on;
a notice without its licence text, a bundled library left out and a library the generator
does not know fail it.

Usage: qt_notices_test.py REPO_ROOT
"""

import os
import subprocess
import sys
import tempfile
import unittest

REPO = sys.argv.pop(1) if len(sys.argv) > 1 else "."
GENERATOR = os.path.join(REPO, "scripts", "qt-notices.py")
CHECK = os.path.join(REPO, "tests", "package", "qt_notices_check.py")

SUMMARY = """
Building for: win32-g++ (x86_64, CPU features: mmx sse sse2)
Qt modules and options:
  Qt Network ............................. no
Support enabled for:
  Using system zlib ...................... no
Qt Core:
  PCRE2 .................................. yes
    Using system PCRE2 ................... no
Qt Gui:
  JPEG ................................... no
    Using system libjpeg ................. no
  Using system HarfBuzz .................. yes
  Using system libpng .................... no
  Using system DoubleConversion .......... no
  Using system libb2 ..................... no
"""

# (folder, attribution file, {licence file: text})
TREE = [
    ("src/3rdparty/zlib",
     '{"Id": "zlib", "Name": "Data Compression Library (zlib)", "QtUsage": "Qt Core.",'
     ' "License": "zlib License", "LicenseId": "Zlib", "LicenseFile": "LICENSE",'
     ' "Copyright": "(C) 1995-2022 Jean-loup Gailly\nand Mark Adler"}',
     {"LICENSE": "This software is provided 'as-is', without any express or implied\n"
                 "warranty.  Altered source versions must be plainly marked as such.\n"}),
    ("src/3rdparty/pcre2",
     '[{"Id": "pcre2", "Name": "PCRE2", "QtUsage": "Qt Core.", "License": "BSD",'
     ' "LicenseId": "BSD-3-Clause", "LicenseFile": "LICENCE", "Copyright": "University of Cambridge"},'
     ' {"Id": "pcre2-sljit", "Name": "PCRE2 - sljit", "QtUsage": "Qt Core.", "License": "BSD",'
     ' "LicenseId": "BSD-2-Clause", "LicenseFile": "LICENCE-SLJIT", "Copyright": "Zoltan Herczeg"}]',
     {"LICENCE": "PCRE2 LICENCE\n\nRedistributions of source code must retain the above\n",
      "LICENCE-SLJIT": "Stack-less Just-In-Time compiler\nTHIS SOFTWARE IS PROVIDED\n"}),
    ("src/3rdparty/libpng",
     '{"Id": "libpng", "Name": "LibPNG", "License": "libpng", "LicenseId": "Libpng",'
     ' "LicenseFile": "LICENSE", "Copyright": "Copyright (c) 1995-2022 The PNG Reference Library Authors"}',
     {"LICENSE": "PNG Reference Library License version 2\n"}),
    ("src/3rdparty/double-conversion",
     '{"Id": "doubleconversion", "Name": "Double Conversion", "License": "BSD",'
     ' "LicenseId": "BSD-3-Clause", "LicenseFile": "LICENSE", "Copyright": "the V8 project authors"}',
     {"LICENSE": "Copyright 2006-2011, the V8 project authors. All rights reserved.\n"}),
    ("src/3rdparty/blake2",
     '{"Id": "blake2", "Name": "BLAKE2", "License": "CC0", "LicenseId": "CC0-1.0 OR Apache-2.0",'
     ' "LicenseFile": "COPYING", "Copyright": "Copyright 2012, Samuel Neves"}',
     {"COPYING": "CC0 1.0 Universal\n\nStatement of Purpose\n"}),
    ("src/3rdparty/md5",
     '{"Id": "md5", "Name": "MD5", "License": "Public Domain",'
     ' "Copyright": "Written by Colin Plumb in 1993, no copyright is claimed."}', {}),
    ("src/3rdparty/libjpeg",
     '{"Id": "libjpeg", "Name": "LibJPEG-turbo", "License": "IJG", "LicenseId": "IJG",'
     ' "LicenseFile": "LICENSE", "Copyright": "Copyright (C) 1991-2020 Thomas G. Lane, Guido Vollbeding"}',
     {"LICENSE": "The Independent JPEG Group's software\n"}),
    ("src/network/kernel",
     '{"Id": "psl", "Name": "The Public Suffix List", "License": "MPL", "LicenseId": "MPL-2.0",'
     ' "LicenseFile": "PSL-LICENSE.txt", "Copyright": "The list was originally created by Jo Hermans"}',
     {"PSL-LICENSE.txt": "Mozilla Public License Version 2.0\n"}),
    ("src/3rdparty/forkfd",
     '{"Id": "forkfd", "Name": "forkfd", "License": "MIT", "LicenseId": "MIT",'
     ' "LicenseFile": "LICENSE", "Copyright": "Copyright (C) 2016 Intel Corporation"}',
     {"LICENSE": "Permission is hereby granted, free of charge\n"}),
]


class QtNotices(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.source = os.path.join(self.dir.name, "qtbase")
        for folder, attribution, licences in TREE:
            path = os.path.join(self.source, folder)
            os.makedirs(path)
            with open(os.path.join(path, "qt_attribution.json"), "w", encoding="utf-8") as f:
                f.write(attribution)
            for name, text in licences.items():
                with open(os.path.join(path, name), "w", encoding="utf-8") as f:
                    f.write(text)
        self.summary = os.path.join(self.dir.name, "config.summary")
        self.write_summary(SUMMARY)
        self.record = os.path.join(self.dir.name, "record")

    def tearDown(self):
        self.dir.cleanup()

    def write_summary(self, text):
        with open(self.summary, "w", encoding="utf-8") as f:
            f.write(text)

    def generate(self):
        return subprocess.run([sys.executable, GENERATOR, self.source, self.summary, self.record],
                              capture_output=True, text=True)

    def check(self, third_party):
        return subprocess.run([sys.executable, CHECK, third_party, self.record],
                              capture_output=True, text=True)

    def notices(self):
        with open(os.path.join(self.record, "notices.txt"), encoding="utf-8") as f:
            return f.read()

    def left_out(self):
        with open(os.path.join(self.record, "left-out.txt"), encoding="utf-8") as f:
            return sorted(line.split("\t")[1] for line in f.read().splitlines())

    def write_third_party(self, text):
        path = os.path.join(self.dir.name, "THIRD-PARTY.txt")
        # As the zip has it: Windows line ends, after notices of its own.
        with open(path, "w", encoding="utf-8", newline="\r\n") as f:
            f.write("Third-party software\n\n" + text)
        return path

    def test_the_notices_made_pass_the_check(self):
        made = self.generate()
        self.assertEqual(made.returncode, 0, made.stderr)
        notices = self.notices()
        # Bundled libraries, and the rest of what a Windows build holds, with their texts;
        # Qt Network and JPEG (off) and Unix-only code left out, each with its reason.
        for text in ["Data Compression Library (zlib)", "(C) 1995-2022 Jean-loup Gailly",
                     "Altered source versions must be plainly marked as such.",
                     "PCRE2 - sljit", "Stack-less Just-In-Time compiler", "MD5",
                     "Qt's own copy of zlib"]:
            self.assertIn(text, notices)
        for text in ["Public Suffix", "forkfd", "LibJPEG", "Independent JPEG Group"]:
            self.assertNotIn(text, notices)
        self.assertEqual(self.left_out(), ["forkfd", "libjpeg", "psl"])
        checked = self.check(self.write_third_party(notices))
        self.assertEqual(checked.returncode, 0, checked.stderr)

    def test_a_library_whose_feature_is_on_is_noticed_and_checked(self):
        self.write_summary(SUMMARY.replace("JPEG ................................... no",
                                           "JPEG ................................... yes"))
        self.assertEqual(self.generate().returncode, 0)
        notices = self.notices()
        for text in ["LibJPEG-turbo", "The Independent JPEG Group's software",
                     "based in part on the work of the Independent JPEG Group"]:
            self.assertIn(text, notices)
        self.assertEqual(self.left_out(), ["forkfd", "psl"])
        self.assertEqual(self.check(self.write_third_party(notices)).returncode, 0)
        cut = notices.replace("The Independent JPEG Group's software", "")
        checked = self.check(self.write_third_party(cut))
        self.assertNotEqual(checked.returncode, 0)
        self.assertIn("Qt bundles libjpeg", checked.stderr)

    def test_a_notice_without_its_licence_text_fails(self):
        self.assertEqual(self.generate().returncode, 0)
        cut = self.notices().replace("Altered source versions must be plainly marked as such.", "")
        checked = self.check(self.write_third_party(cut))
        self.assertNotEqual(checked.returncode, 0)
        self.assertIn("Qt bundles zlib", checked.stderr)
        self.assertIn("LICENSE of zlib", checked.stderr)

    def test_a_bundled_library_left_out_fails(self):
        self.assertEqual(self.generate().returncode, 0)
        with open(os.path.join(self.record, "left-out.txt"), "a", encoding="utf-8") as f:
            f.write("src/3rdparty/pcre2\tpcre2-sljit\tleft out by mistake\n")
        cut = self.notices().replace("Stack-less Just-In-Time compiler", "")
        checked = self.check(self.write_third_party(cut))
        self.assertNotEqual(checked.returncode, 0)
        self.assertIn("Qt bundles PCRE2, but pcre2-sljit is left out", checked.stderr)

    def test_a_library_it_does_not_know_stops_the_generator(self):
        self.write_summary(SUMMARY + "  Using system zstd ...................... no\n")
        made = self.generate()
        self.assertNotEqual(made.returncode, 0)
        self.assertIn("Qt bundles zstd", made.stderr)

    def test_a_bundled_library_without_attribution_stops_the_generator(self):
        self.write_summary(SUMMARY + "  Using system FreeType .................. no\n")
        made = self.generate()
        self.assertNotEqual(made.returncode, 0)
        self.assertIn("FreeType", made.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
