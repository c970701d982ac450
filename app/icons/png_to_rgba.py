#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the pixels of an 8-bit RGBA PNG (as rsvg-convert makes them) as raw bytes.

Row after row, four bytes a pixel in the order R, G, B, A, with no header: the window's
icon is made from them without an image reader, whose plugins would all be loaded.
Usage: png_to_rgba.py IN.png OUT.rgba
"""
import struct
import sys
import zlib


def chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("not a PNG image")
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def paeth(left, up, up_left):
    guess = left + up - up_left
    near_left, near_up, near_up_left = abs(guess - left), abs(guess - up), abs(guess - up_left)
    if near_left <= near_up and near_left <= near_up_left:
        return left
    return up if near_up <= near_up_left else up_left


def unfilter(width, height, packed):
    stride, pixel = width * 4, 4
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, row = packed[at], bytearray(packed[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = row[i - pixel] if i >= pixel else 0
            up = previous[i]
            up_left = previous[i - pixel] if i >= pixel else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                row[i] = (row[i] + paeth(left, up, up_left)) & 0xFF
            elif kind != 0:
                raise SystemExit("unknown PNG filter %d" % kind)
        rows.append(bytes(row))
        previous = row
    return b"".join(rows)


def main(source, out):
    header, packed = None, b""
    for kind, body in chunks(open(source, "rb").read()):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            packed += body
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        raise SystemExit("%s: not an 8-bit RGBA PNG without interlacing" % source)
    with open(out, "wb") as raw:
        raw.write(unfilter(width, height, zlib.decompress(packed)))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2])
