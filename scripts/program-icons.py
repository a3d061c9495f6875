#!/usr/bin/env python3
"""Draws the program's icons into res/Icon*.ico: the program (128), the seven kinds of
document (129 palette, 130 character, 131 screen, 151 cell, 295 multi-cell, 181 preview
setup, 292 scene), the properties window (293) and the two marks the project window draws
over a file's icon: 374 (the file lies outside the project: a link arrow in the lower left
corner) and 518 (the file is outdated: an exclamation badge in the upper right corner).
Every picture is drawn once as 16 x 16 pixel art in one shared set of colours and written
enlarged pixel for pixel at 32 x 32 (and 48 x 48 for the program), each size both with 256
colours and with the 16 standard VGA colours (each colour of the set names the VGA colour it
falls back to), so that loading in VGA colours finds a picture of its own.
Run it again after changing a picture; the icon files are committed.
With --preview FILE it also writes every icon at 16 and 32 pixels on a light and on a dark
ground into a PNG image."""
import os
import struct
import sys
import zlib

import iconfile

# The 16 standard VGA colours, in their usual order.
VGA = [0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
       0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF]

# The shared colours: letter -> (0xRRGGBB, VGA fallback). '.' is transparent.
COLOURS = {
    "k": (0x262A36, 0),   # outline
    "w": (0xFFFFFF, 15),  # white
    "p": (0xF4F0E4, 15),  # paper
    "l": (0xC9CED8, 7),   # light grey
    "g": (0x8D94A2, 8),   # grey
    "d": (0x535A6C, 8),   # dark grey
    "r": (0xE2493F, 9),   # red
    "R": (0x9E2B25, 1),   # dark red
    "o": (0xF39B30, 11),  # orange
    "y": (0xF8D64C, 11),  # yellow
    "Y": (0xB98F2B, 3),   # ochre
    "n": (0x5FBD50, 10),  # green
    "N": (0x2F7E3B, 2),   # dark green
    "c": (0x70CDEB, 14),  # sky
    "b": (0x3E7CDA, 12),  # blue
    "B": (0x28437F, 4),   # navy
    "t": (0x2A9191, 6),   # teal
    "m": (0x9B5DC9, 5),   # purple
    "f": (0xED7FBC, 13),  # pink
    "s": (0xF4C89B, 7),   # skin
}
LETTERS = sorted(COLOURS)


class Picture:
    """16 x 16 pixels, each a colour letter; transparent where absent."""

    def __init__(self):
        self.pixels = {}

    def dot(self, x, y, c):
        if 0 <= x < 16 and 0 <= y < 16:
            if c == ".":
                self.pixels.pop((x, y), None)
            else:
                self.pixels[(x, y)] = c

    def rect(self, x0, y0, x1, y1, fill, outline=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                colour = outline if edge and outline else fill
                if colour is not None:
                    self.dot(x, y, colour)

    def art(self, x0, y0, rows):
        """Rows of colour letters; ' ' leaves a pixel as it is, '.' clears it."""
        for j, row in enumerate(rows):
            for i, c in enumerate(row):
                if c != " ":
                    self.dot(x0 + i, y0 + j, c)


def program():
    """A handheld game machine showing a little scene."""
    p = Picture()
    p.art(0, 0, [
        "   kkkkkkkkkk   ",
        "  kttttttttttk  ",
        "  ktkkkkkkkktk  ",
        "  ktkcwwcyyktk  ",
        "  ktkwwwcyyktk  ",
        "  ktkccrcccktk  ",
        "  ktkccrcccktk  ",
        "  ktknnnnnnktk  ",
        "  ktkkkkkkkktk  ",
        "  kttttttttttk  ",
        "  kttktttttrtk  ",
        "  ktkkkttrtttk  ",
        "  kttktttttttk  ",
        "  kttttttdtdtk  ",
        "  kttttttttttk  ",
        "   kkkkkkkkkk   ",
    ])
    return p


def palette():
    """Nine colour swatches in a grid: the colour palette."""
    p = Picture()
    colours = ["r", "y", "n", "c", "b", "m", "f", "w", "o"]
    p.rect(0, 0, 15, 15, "k")
    for i, c in enumerate(colours):
        x, y = 1 + (i % 3) * 5, 1 + (i // 3) * 5
        p.rect(x, y, x + 3, y + 3, c)
    return p


def character():
    """An 8 x 8 character, each dot 2 x 2 pixels: a face on the light checks of the empty
    dots, framed."""
    p = Picture()
    face = [
        "  yyyy  ",
        " yyyyyy ",
        "yykyykyy",
        "yykyykyy",
        "yyyyyyyy",
        "ykyyyyky",
        " ykkkky ",
        "  yyyy  ",
    ]
    for j, row in enumerate(face):
        for i, c in enumerate(row):
            p.rect(i * 2, j * 2, i * 2 + 1, j * 2 + 1, "w" if (i + j) % 2 else "l")
            if c != " ":
                p.rect(i * 2, j * 2, i * 2 + 1, j * 2 + 1, c)
    # A frame keeps the light grid apart from a light background.
    p.rect(0, 0, 15, 15, None, "k")
    for j, row in enumerate(face):
        for i, c in enumerate(row):
            if c == "k":
                p.rect(i * 2, j * 2, i * 2 + 1, j * 2 + 1, "k")
    return p


def screen():
    """A screen built from tiles: sky, a cloud, the sun, floating blocks and brick ground."""
    p = Picture()
    p.rect(0, 0, 15, 15, "c", "k")
    p.art(1, 2, ["  ww", " wwww", "ww  "])
    p.art(11, 2, ["yy", "yy"])
    p.art(7, 5, ["kkkkkkk", "kYYkYYk", "kYYkYYk", "kkkkkkk"])
    for x in range(1, 15):
        p.dot(x, 10, "n")
        p.dot(x, 11, "N")
    for y in range(12, 15):
        for x in range(1, 15):
            p.dot(x, y, "Y")
    for x in range(1, 15):
        p.dot(x, 13, "k")
    for x in (4, 9, 14):
        p.dot(x, 12, "k")
    for x in (2, 7, 12):
        p.dot(x, 14, "k")
    return p


SPRITE = [
    "     k      ",
    "    kyk     ",
    "  kkkkkkkk  ",
    "  kllllllk  ",
    "  klcllclk  ",
    "  kllllllk  ",
    "  klkkkklk  ",
    "  kkkkkkkk  ",
    " kkbbbbbbkk ",
    "kgkbbyybbkgk",
    "kgkbbbbbbkgk",
    " k kbbbbk k ",
    "   kgkkgk   ",
]


def cell():
    """A little robot standing alone: a sprite."""
    p = Picture()
    p.art(2, 1, SPRITE)
    p.art(2, 14, ["  ggg ggg   "])
    return p


def recolour(rows, table):
    return ["".join(table.get(c, c) for c in row) for row in rows]


def multicell():
    """Sprites stacked into one: a robot standing in front of another."""
    p = Picture()
    small = [
        "   k     ",
        "  kyk    ",
        " kkkkkk  ",
        " klclck  ",
        " kkkkkk  ",
        "kkbbbbkk ",
        "kgbbbbgk ",
        " kbbbbk  ",
        " kgkkgk  ",
    ]
    p.art(7, 0, recolour(small, {"b": "t", "y": "r"}))
    # The front figure hides the one behind it.
    for j, row in enumerate(small):
        first, last = len(row) - len(row.lstrip()), len(row.rstrip()) - 1
        for i in range(first, last + 1):
            p.dot(1 + i, 6 + j, row[i] if row[i] != " " else "k")
    return p


def preview():
    """A monitor showing a little scene: the preview."""
    p = Picture()
    p.rect(0, 1, 15, 12, "l", "k")
    p.rect(2, 3, 13, 10, "c", "k")
    p.art(3, 4, ["ww     yy", "www    yy", "     r", "     r", "nnnnnnnnnn", "NNNNNNNNNN"])
    p.dot(14, 11, "n")
    p.art(5, 13, [" kddk ", "kkkkkk"])
    p.art(4, 14, ["kggggggk"])
    p.art(4, 15, ["kkkkkkkk"])
    p.art(5, 13, ["kddddk"])
    return p


def scene():
    """A clapperboard: the scene."""
    p = Picture()
    p.art(0, 1, [
        " kkkkkkkkkkkkk  ",
        "kwwkkwwkkwwkkwk ",
        "kkkwwkkwwkkwwkk ",
        " kkkkkkkkkkkkkkk",
        "kwkkwwkkwwkkwwkk",
        "kkkkkkkkkkkkkkkk",
    ])
    p.rect(0, 6, 15, 15, "d", "k")
    p.art(2, 8, ["wwwwwwwwwwww", "", "wwwww wwwwww", "", "wwww  wwwww", "", "www"])
    p.art(1, 1, ["k"])
    return p


def properties():
    """A sheet of rows of names and values: the properties window."""
    p = Picture()
    p.rect(1, 0, 14, 15, "w", "k")
    p.rect(1, 0, 14, 2, "b", "k")
    for row in range(4):
        y = 4 + row * 3
        p.rect(3, y, 6, y + 1, "g")
        p.rect(8, y, 12, y + 1, "l")
    return p


def outside():
    """The mark of a file outside the project: a link arrow in the lower left corner."""
    p = Picture()
    p.art(0, 8, [
        "kkkkkkkk",
        "kwwwwwwk",
        "kwwbbbbk",
        "kwwwbbbk",
        "kwwbbbbk",
        "kwbbbwbk",
        "kwbbwwwk",
        "kkkkkkkk",
    ])
    return p


def outdated():
    """The mark of an outdated file: an exclamation badge in the upper right corner."""
    p = Picture()
    p.art(8, 0, [
        "..kkkk..",
        ".krrrrk.",
        "krrwwrrk",
        "krrwwrrk",
        "krrwwrrk",
        "krrrrrrk",
        ".krwwrk.",
        "..kkkk..",
    ])
    return p


# (file, picture, sizes) in id order.
ICONS = [
    ("IconProgram.ico", program, (16, 32, 48)),
    ("IconPalette.ico", palette, (16, 32)),
    ("IconCharacter.ico", character, (16, 32)),
    ("IconScreen.ico", screen, (16, 32)),
    ("IconCell.ico", cell, (16, 32)),
    ("IconPreview.ico", preview, (16, 32)),
    ("IconScene.ico", scene, (16, 32)),
    ("IconProperties.ico", properties, (16, 32)),
    ("IconMultiCell.ico", multicell, (16, 32)),
    ("IconOutside.ico", outside, (16, 32)),
    ("IconOutdated.ico", outdated, (16, 32)),
]


def enlarged(p, size):
    scale = size // 16
    return {(x * scale + i, y * scale + j): c for (x, y), c in p.pixels.items() for i in range(scale)
            for j in range(scale)}


def icon_bytes(p, sizes):
    # Colour 0 is the black of the clear pixels; the shared colours follow.
    full = [0x000000] + [COLOURS[c][0] for c in LETTERS]
    pictures = []
    for size in sizes:
        letters = enlarged(p, size)
        pictures.append((size, 8, full, {xy: 1 + LETTERS.index(c) for xy, c in letters.items()}))
        pictures.append((size, 4, VGA, {xy: COLOURS[c][1] for xy, c in letters.items()}))
    return iconfile.icon_bytes(pictures)


def write_png(path, width, height, rgb):
    raw = b"".join(b"\0" + bytes(rgb[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def write_preview(path, pictures, scale=3):
    """Rows: 256 colours on light, on dark; VGA colours on light, on dark. Each icon at 16 and 32."""
    cell = 16 + 32 + 12
    width, height = len(pictures) * cell + 8, 4 * 40 + 8
    rgb = bytearray(width * height * 3)
    grounds = [0xF0F0F0, 0x303040, 0xF0F0F0, 0x303040]
    for row in range(4):
        for y in range(row * 40 + 4, row * 40 + 44):
            for x in range(width):
                rgb[(y * width + x) * 3:(y * width + x) * 3 + 3] = grounds[row].to_bytes(3, "big")
        for n, p in enumerate(pictures):
            left = 8 + n * cell
            for size, dx in ((16, 0), (32, 20)):
                for (x, y), c in enlarged(p, size).items():
                    colour = COLOURS[c][0] if row < 2 else VGA[COLOURS[c][1]]
                    px, py = left + dx + x, row * 40 + 8 + y
                    rgb[(py * width + px) * 3:(py * width + px) * 3 + 3] = colour.to_bytes(3, "big")
    big = bytearray()
    for y in range(height * scale):
        line = rgb[(y // scale) * width * 3:(y // scale + 1) * width * 3]
        for x in range(width):
            big += line[x * 3:x * 3 + 3] * scale
    write_png(path, width * scale, height * scale, big)


def main():
    res = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
    pictures = []
    for name, make, sizes in ICONS:
        p = make()
        pictures.append(p)
        with open(os.path.join(res, name), "wb") as f:
            f.write(icon_bytes(p, sizes))
    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        write_preview(sys.argv[2], pictures)


if __name__ == "__main__":
    main()
