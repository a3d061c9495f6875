#!/usr/bin/env python3
"""Writes the default palettes "Color_<height>_<width>.zcl" that a new palette loads.

Usage: MakeDefaultPalettes.py <output folder>

Every shape starts from the same 256 colours: entry 0..15 a grey ramp from black to
white, then fifteen rows of sixteen steps from a dark to a light tint of fifteen hues
spread round the colour circle. A 16 x 16 palette holds them row by row, a 256 x 1
palette in one row, and each of the sixteen rows of a 256 x 16 palette holds all of them.
The files are the native tagged-block layout: a 16-byte header, a "PALT" block and an
empty "CMNT" block.
"""
import colorsys
import os
import struct
import sys


def word(r, g, b):
    """The 16-bit colour word of 5-bit channels."""
    return r | (g << 5) | (b << 10)


def base_colors():
    colors = [word(v, v, v) for v in ((i * 31 + 7) // 15 for i in range(16))]
    for row in range(15):
        hue = row / 15.0
        for step in range(16):
            lightness = 0.12 + 0.76 * step / 15.0
            r, g, b = colorsys.hls_to_rgb(hue, lightness, 1.0)
            colors.append(word(round(r * 31), round(g * 31), round(b * 31)))
    return colors


def palette_file(width, height, words):
    palt = struct.pack("<II", width, height) + struct.pack("<%dH" % len(words), *words)
    comment = b"\0" + b"\0" * 3          # empty text, NUL, padding to a multiple of 4
    blocks = (b"PALT" + struct.pack("<I", 8 + len(palt)) + palt +
              b"CMNT" + struct.pack("<I", 8 + len(comment)) + comment)
    header = b"ZCCL" + struct.pack("<HHIHH", 0xFEFF, 0x0100, 16 + len(blocks), 16, 2)
    return header + blocks


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    colors = base_colors()
    shapes = {(16, 16): colors, (256, 1): colors, (256, 16): colors * 16}
    for (width, height), words in shapes.items():
        name = os.path.join(folder, "Color_%d_%d.zcl" % (height, width))
        with open(name, "wb") as out:
            out.write(palette_file(width, height, words))


if __name__ == "__main__":
    main()
