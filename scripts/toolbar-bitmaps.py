#!/usr/bin/env python3
"""Writes the tool bars' picture strips (16 x 15 per button, side by side, 24-bit BMP) from
the table res/ToolBarIcons.txt: icons of the public-domain Tango icon set (Debian package
tango-icon-theme) and, for what the set lacks, pictures drawn here in the set's colours.

    toolbar-bitmaps.py <table> <folder of the .rc files> <icon set folder> <output folder>

Each bar's buttons in the table are checked against the bar's BARLAYOUT resource in the
English .rc files; any difference, or a picture missing, fails with a message."""
import math
import os
import re
import struct
import sys
import zlib

W, H = 16, 15  # a button's picture

# The set's colours: light, middle and dark of each.
BUTTER = ((0xFC, 0xE9, 0x4F), (0xED, 0xD4, 0x00), (0xC4, 0xA0, 0x00))
ORANGE = ((0xFC, 0xAF, 0x3E), (0xF5, 0x79, 0x00), (0xCE, 0x5C, 0x00))
CHOCOLATE = ((0xE9, 0xB9, 0x6E), (0xC1, 0x7D, 0x11), (0x8F, 0x59, 0x02))
GREEN = ((0x8A, 0xE2, 0x34), (0x73, 0xD2, 0x16), (0x4E, 0x9A, 0x06))
BLUE = ((0x72, 0x9F, 0xCF), (0x34, 0x65, 0xA4), (0x20, 0x4A, 0x87))
PLUM = ((0xAD, 0x7F, 0xA8), (0x75, 0x50, 0x7B), (0x5C, 0x35, 0x66))
RED = ((0xEF, 0x29, 0x29), (0xCC, 0x00, 0x00), (0xA4, 0x00, 0x00))
ALU = ((0xEE, 0xEE, 0xEC), (0xD3, 0xD7, 0xCF), (0xBA, 0xBD, 0xB6), (0x88, 0x8A, 0x85), (0x55, 0x57, 0x53),
       (0x2E, 0x34, 0x36))
WHITE = (0xFF, 0xFF, 0xFF)
DARK = ALU[5]
SWATCHES = (RED, ORANGE, BUTTER, GREEN, BLUE, PLUM)

# The ground half-transparent edges of the set's icons are blended on: the tool bars' face.
FACE = (0xD4, 0xD0, 0xC8)


def fail(message):
    sys.exit("toolbar-bitmaps: " + message)


# ---- reading the set's PNG icons (8-bit RGBA, not interlaced, as the set's 16 x 16 icons are)

def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + " is not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    if header is None or header[2:5] != (8, 6, 0) or header[6] != 0:
        fail(path + ": only 8-bit RGBA pictures without interlacing are read")
    width, height = header[0], header[1]
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous, p = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[p], bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = previous[i]
            c = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                guess = a + b - c
                pa, pb, pc = abs(guess - a), abs(guess - b), abs(guess - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        previous = line
    return rows


# ---- a picture: rows of (r, g, b, a) with a of 0 (clear) to 255

class Picture:
    def __init__(self, rows=None):
        self.rows = rows if rows is not None else [[(0, 0, 0, 0)] * W for _ in range(16)]

    def put(self, x, y, colour, alpha=255):
        if 0 <= x < len(self.rows[0]) and 0 <= y < len(self.rows):
            self.rows[y][x] = tuple(colour) + (alpha,)

    def hline(self, x0, x1, y, colour):
        for x in range(x0, x1 + 1):
            self.put(x, y, colour)

    def vline(self, x, y0, y1, colour):
        for y in range(y0, y1 + 1):
            self.put(x, y, colour)

    def fill(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            self.hline(x0, x1, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        self.hline(x0, x1, y0, colour)
        self.hline(x0, x1, y1, colour)
        self.vline(x0, y0, y1, colour)
        self.vline(x1, y0, y1, colour)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for k in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * k / steps), round(y0 + (y1 - y0) * k / steps), colour)

    def disc(self, cx, cy, r, edge, inside=None):
        for y in range(16):
            for x in range(W):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if d <= r - 0.5 and inside is not None:
                    self.put(x, y, inside)
                elif abs(d - r) < 0.5 or (inside is not None and d <= r + 0.5 and d > r - 0.5):
                    self.put(x, y, edge)

    def shape(self, art, x0, y0, colours):
        """Pixel art: one string per row, each letter a colour of colours, '.' clear."""
        for dy, row in enumerate(art):
            for dx, ch in enumerate(row):
                if ch != ".":
                    self.put(x0 + dx, y0 + dy, colours[ch])

    def over(self, other, dx=0, dy=0):
        for y, row in enumerate(other.rows):
            for x, (r, g, b, a) in enumerate(row):
                if a and 0 <= x + dx < W and 0 <= y + dy < len(self.rows):
                    under = self.rows[y + dy][x + dx]
                    if a == 255 or under[3] == 0:
                        self.rows[y + dy][x + dx] = (r, g, b, a)
                    else:
                        mix = lambda s, t: (s * a + t * (255 - a)) // 255
                        self.rows[y + dy][x + dx] = (mix(r, under[0]), mix(g, under[1]), mix(b, under[2]),
                                                     max(a, under[3]))
        return self


# ---- small letters for the zoom factors and angles (3 x 5)

DIGITS = {
    "0": ("###", "#.#", "#.#", "#.#", "###"), "1": (".#.", "##.", ".#.", ".#.", "###"),
    "2": ("###", "..#", "###", "#..", "###"), "3": ("###", "..#", ".##", "..#", "###"),
    "4": ("#.#", "#.#", "###", "..#", "..#"), "5": ("###", "#..", "###", "..#", "###"),
    "6": ("###", "#..", "###", "#.#", "###"), "7": ("###", "..#", ".#.", ".#.", ".#."),
    "8": ("###", "#.#", "###", "#.#", "###"), "9": ("###", "#.#", "###", "..#", "###"),
}


def label(pic, text, x, y, colour=DARK, ground=WHITE):
    """Writes text with a one-pixel ground around it, so it reads over any picture."""
    width = len(text) * 4 - 1
    pic.fill(x - 1, y - 1, x + width, y + 5, ground)
    for i, ch in enumerate(text):
        pic.shape(DIGITS[ch], x + i * 4, y, {"#": colour})


# ---- the pictures drawn here

def swatch(pic, x, y, family, size=4):
    pic.fill(x, y, x + size - 1, y + size - 1, family[1])
    pic.frame(x, y, x + size - 1, y + size - 1, family[2])


def swatch_grid(pic, x0=1, y0=1, cells=3, size=4, families=SWATCHES):
    for j in range(cells):
        for i in range(cells):
            swatch(pic, x0 + i * (size + 1), y0 + j * (size + 1), families[(i + j * cells) % len(families)], size)


def arrow_right(pic, x, y, length, colour):
    pic.hline(x, x + length - 1, y, colour)
    for k in range(1, 3):
        pic.put(x + length - 1 - k, y - k, colour)
        pic.put(x + length - 1 - k, y + k, colour)


def arrow_down(pic, x, y, length, colour):
    pic.vline(x, y, y + length - 1, colour)
    for k in range(1, 3):
        pic.put(x - k, y + length - 1 - k, colour)
        pic.put(x + k, y + length - 1 - k, colour)


def page(pic, x0=2, y0=0, x1=13, y1=14):
    pic.fill(x0, y0, x1, y1, WHITE)
    pic.frame(x0, y0, x1, y1, ALU[3])


def draw_save_all(icons):
    pic = Picture()
    back = Picture([row[:] for row in icons("actions/document-save").rows])
    pic.over(back, -2, -2)
    return pic.over(icons("actions/document-save"), 1, 1)


def draw_select(icons):
    pic = Picture()
    for x in range(1, 15):
        for y in (2, 12):
            pic.put(x, y, DARK if x % 4 < 2 else WHITE)
    for y in range(2, 13):
        for x in (1, 14):
            pic.put(x, y, DARK if y % 4 < 2 else WHITE)
    return pic


def draw_pen(icons):
    pic = Picture()
    pic.shape((
        "...........oo",
        "..........oRRo",
        ".........oRrro",
        "........oBbro.",
        ".......oBbbo..",
        "......oBbbo...",
        ".....oBbbo....",
        "....oBbbo.....",
        "...oWbbo......",
        "..oWWwo.......",
        "..oWwo........",
        ".oDwo.........",
        ".oDo..........",
        ".oo...........",
    ), 1, 0, {"o": CHOCOLATE[2], "R": RED[0], "r": RED[1], "B": BUTTER[0], "b": BUTTER[1],
              "W": CHOCOLATE[0], "w": CHOCOLATE[1], "D": DARK})
    return pic


def draw_line(icons):
    pic = Picture()
    pic.line(2, 12, 13, 2, BLUE[2])
    pic.line(3, 12, 13, 3, BLUE[1])
    pic.fill(1, 11, 3, 13, DARK)
    pic.fill(12, 1, 14, 3, DARK)
    return pic


def draw_box(icons, solid=False):
    pic = Picture()
    if solid:
        pic.fill(2, 2, 13, 12, BLUE[0])
        pic.fill(3, 3, 12, 11, BLUE[1])
    pic.frame(2, 2, 13, 12, BLUE[2])
    if not solid:
        pic.frame(3, 3, 12, 11, BLUE[0])
    return pic


def draw_circle(icons, solid=False):
    pic = Picture()
    if solid:
        pic.disc(7.5, 7, 6, BLUE[2], BLUE[1])
        pic.disc(6.5, 6, 2, BLUE[0], BLUE[0])
    else:
        pic.disc(7.5, 7, 6, BLUE[2])
        pic.disc(7.5, 7, 5, BLUE[0])
    return pic


def draw_paint(icons):
    pic = Picture()
    pic.shape((
        ".....o.......",
        "....oWo......",
        "...oWWWo.....",
        "..oWWWWWo....",
        ".oWWWWWWWob..",
        "oAWWWWWWWobb.",
        ".oAWWWWWobbbb",
        "..oAWWWob.bbb",
        "...oAWob..bbb",
        "....oAo....b.",
        ".....o.......",
    ), 1, 2, {"o": ALU[4], "W": ALU[0], "A": ALU[2], "b": BLUE[1]})
    return pic


def draw_palette(icons):
    pic = Picture()
    pic.shape((
        "....oooooo....",
        "..ooCCCCCCoo..",
        ".oCRRCCCBBCCo.",
        "oCCRRCCCBBCCCo",
        "oCCCCCCCCCCCCo",
        "oCGGCCC..CCYYo",
        "oCGGCC....CYYo",
        ".oCCCC...CCCo.",
        "..oCCCCCCCoo..",
        "...ooooooo....",
    ), 1, 2, {"o": CHOCOLATE[2], "C": CHOCOLATE[0], "R": RED[1], "B": BLUE[1], "G": GREEN[1],
              "Y": BUTTER[1]})
    return pic


def draw_change_palette(icons):
    pic = Picture()
    swatch(pic, 1, 1, RED, 6)
    swatch(pic, 9, 8, BLUE, 6)
    pic.line(4, 9, 4, 11, DARK)
    arrow_right(pic, 4, 11, 5, DARK)
    return pic


def circular_arrow(pic, family, start, turn, cx, cy, r):
    """A ring of two pixels' width from start (degrees clockwise from the top) turning
    clockwise by turn, with the arrow's head at its end pointing the way it turns."""
    for y in range(16):
        for x in range(W):
            d = math.hypot(x - cx, y - cy)
            a = (math.degrees(math.atan2(x - cx, cy - y)) - start) % 360
            if r - 1.6 <= d <= r + 0.4 and a <= turn - 20:
                pic.put(x, y, family[2] if d > r - 0.6 else family[1])
    end = math.radians(start + turn - 20)
    x, y = cx + (r - 0.6) * math.sin(end), cy - (r - 0.6) * math.cos(end)
    # The head: a triangle across the ring, its point ahead along the turn.
    dx, dy = math.cos(end), math.sin(end)  # the way clockwise motion goes at the end
    nx, ny = math.sin(end), -math.cos(end)  # outwards
    for k in range(5):
        half = 4 - k
        for j in range(-half, half + 1):
            pic.put(round(x + dx * k + nx * j * 0.8), round(y + dy * k + ny * j * 0.8), family[2])


def draw_rotate_free(icons):
    pic = Picture()
    pic.fill(5, 5, 10, 10, ALU[2])
    pic.frame(5, 5, 10, 10, ALU[4])
    circular_arrow(pic, GREEN, 200, 260, 7.5, 7.5, 7)
    return pic


def draw_rotate(angle):
    def draw(icons):
        pic = Picture()
        # Clockwise from the left by the angle, around the picture's upper left.
        circular_arrow(pic, GREEN, 270, angle, 6, 6, 5.5)
        label(pic, str(angle), 16 - len(str(angle)) * 4, 10)
        return pic
    return draw


def draw_hand(icons):
    pic = Picture()
    pic.shape((
        ".....oo.......",
        "..oo.oSo.oo...",
        ".oSo.oSo.oSo..",
        ".oSo.oSooSo.oo",
        ".oSooSoSoSooSo",
        ".oSSSSSSSSSoSo",
        "oooSSSSSSSSSSo",
        "oSSoSSSSSSSSSo",
        ".oSSSSSSSSSSo.",
        "..oSSSSSSSSSo.",
        "...oSSSSSSSo..",
        "....oSSSSSo...",
        ".....ooooo....",
    ), 1, 1, {"o": CHOCOLATE[2], "S": ORANGE[0]})
    return pic


def draw_rearrange(icons):
    pic = Picture()
    swatch(pic, 1, 1, BLUE, 6)
    swatch(pic, 9, 8, ORANGE, 6)
    arrow_right(pic, 8, 3, 6, DARK)
    pic.hline(2, 7, 11, DARK)
    pic.put(3, 10, DARK); pic.put(4, 9, DARK); pic.put(3, 12, DARK); pic.put(4, 13, DARK)
    return pic


def draw_flip(vertical):
    def draw(icons):
        pic = Picture()
        half = ("o........", "oo.......", "oio......", "oiio.....", "oiiio....", "oiiiio...", "ooooooo..")
        if vertical:
            # upside down: a triangle above the axis and its mirror below
            for y in range(7):
                for x, ch in enumerate(half[y]):
                    if ch != ".":
                        c = BLUE[2] if ch == "o" else BLUE[0]
                        pic.put(4 + x, y, c)
                        pic.put(4 + x, 14 - y, ALU[3] if ch == "o" else ALU[1])
            for x in range(0, 16, 2):
                pic.put(x, 7, DARK)
        else:
            for y in range(7):
                for x, ch in enumerate(half[y]):
                    if ch != ".":
                        c = BLUE[2] if ch == "o" else BLUE[0]
                        pic.put(y, 4 + x - 1, c)
                        pic.put(15 - y, 4 + x - 1, ALU[3] if ch == "o" else ALU[1])
            for y in range(0, 15, 2):
                pic.put(7, y, DARK)
                pic.put(8, y, DARK)
        return pic
    return draw


def draw_bit_change(icons):
    pic = Picture()
    label(pic, "0", 2, 1, RED[2], ALU[0])
    label(pic, "1", 11, 9, BLUE[2], ALU[0])
    pic.line(6, 4, 11, 4, DARK)
    pic.line(11, 4, 12, 6, DARK)
    pic.put(11, 7, DARK); pic.put(13, 7, DARK); pic.put(12, 7, DARK)
    pic.line(9, 11, 4, 11, DARK)
    pic.line(4, 11, 3, 9, DARK)
    pic.put(2, 8, DARK); pic.put(3, 8, DARK); pic.put(4, 8, DARK)
    return pic


def draw_dropper(icons):
    pic = Picture()
    pic.shape((
        "..........ooo.",
        ".........oDDDo",
        "........oDDDDo",
        ".......oDDDDo.",
        "......oSoDDo..",
        ".....oWWSoo...",
        "....oWWWo.....",
        "...oWWWo......",
        "..oBWWo.......",
        ".oBBBo........",
        ".oBBo.........",
        "o.oo..........",
    ), 1, 1, {"o": ALU[4], "D": DARK, "S": ALU[3], "W": ALU[0], "B": BLUE[1]})
    return pic


def grid_lines(pic, colour, step=4, x0=1, y0=1, x1=13, y1=13):
    for x in range(x0, x1 + 1, step):
        pic.vline(x, y0, y1, colour)
    for y in range(y0, y1 + 1, step):
        pic.hline(x0, x1, y, colour)


def draw_grid(icons):
    pic = Picture()
    pic.fill(1, 1, 13, 13, WHITE)
    grid_lines(pic, ALU[4])
    return pic


def draw_snap_grid(icons):
    pic = Picture()
    for y in range(1, 15, 4):
        for x in range(1, 15, 4):
            pic.put(x, y, ALU[4])
    pic.fill(5, 5, 9, 9, ORANGE[1])
    pic.frame(5, 5, 9, 9, ORANGE[2])
    pic.fill(5, 5, 5, 5, RED[2])
    return pic


def draw_character_select(icons):
    pic = Picture()
    pic.fill(1, 1, 13, 13, WHITE)
    grid_lines(pic, ALU[3], step=6)
    pic.fill(2, 2, 6, 6, BLUE[0])
    pic.fill(8, 8, 12, 12, BLUE[0])
    for x in range(0, 15):
        pic.put(x, 0, DARK if x % 3 else WHITE)
        pic.put(x, 14, DARK if x % 3 else WHITE)
    return pic


def draw_tree_highlight(icons):
    pic = Picture()
    pic.vline(2, 2, 12, ALU[3])
    for y in (3, 7, 11):
        pic.hline(3, 4, y, ALU[3])
    pic.fill(0, 0, 4, 3, BUTTER[1])
    pic.frame(0, 0, 4, 3, BUTTER[2])
    pic.fill(5, 6, 15, 8, BLUE[1])
    pic.fill(5, 2, 11, 4, ALU[2])
    pic.fill(5, 10, 12, 12, ALU[2])
    pic.hline(6, 13, 7, WHITE)
    return pic


def draw_filter(icons):
    pic = Picture()
    pic.shape((
        "ooooooooooooo",
        "oBBBBBBBBBBBo",
        ".oBBBBBBBBBo.",
        "..oBBBBBBBo..",
        "...oBBBBBo...",
        "....oBBBo....",
        ".....oBo.....",
        ".....oBo.....",
        ".....oBo.....",
        ".....oBo.....",
        ".....oBoo....",
        ".....oooo....",
    ), 1, 1, {"o": BLUE[2], "B": BLUE[0]})
    return pic


def draw_bit_register(icons):
    pic = Picture()
    swatch(pic, 0, 0, RED, 5)
    swatch(pic, 0, 6, GREEN, 5)
    arrow_right(pic, 5, 6, 5, DARK)
    page(pic, 10, 1, 15, 13)
    for y in range(3, 12, 2):
        pic.hline(11, 14, y, ALU[3])
    return pic


def check_mark(pic, family, x=1, y=2):
    pic.shape((
        "...........oo",
        "..........oio",
        ".........oio.",
        "oo......oio..",
        "oio....oio...",
        ".oio..oio....",
        "..oiooio.....",
        "...oiio......",
        "....oo.......",
    ), x, y, {"o": family[2], "i": family[0]})


def draw_apply(icons):
    pic = Picture()
    check_mark(pic, GREEN, 1, 3)
    return pic


def draw_colour_copy(icons):
    pic = Picture()
    swatch(pic, 0, 0, RED, 6)
    swatch(pic, 9, 8, RED, 6)
    pic.line(3, 8, 3, 11, DARK)
    arrow_right(pic, 3, 11, 6, DARK)
    return pic


def draw_select_line(icons):
    pic = Picture()
    swatch_grid(pic, 1, 0, 3, 4)
    pic.frame(0, 4, 15, 10, DARK)
    return pic


def draw_colour_combine(icons):
    pic = Picture()
    swatch(pic, 0, 0, RED, 6)
    swatch(pic, 0, 8, BLUE, 6)
    pic.fill(7, 6, 9, 8, DARK)
    swatch(pic, 10, 4, PLUM, 6)
    return pic


def draw_colour_replace(icons):
    pic = Picture()
    swatch(pic, 0, 0, RED, 6)
    swatch(pic, 9, 8, BLUE, 6)
    arrow_right(pic, 7, 3, 7, DARK)
    pic.hline(1, 7, 11, DARK)
    pic.put(2, 10, DARK); pic.put(3, 9, DARK); pic.put(2, 12, DARK); pic.put(3, 13, DARK)
    pic.vline(12, 3, 6, DARK)
    pic.vline(3, 7, 11, DARK)
    return pic


def draw_colour_arrange(icons):
    pic = Picture()
    for i, family in enumerate((BLUE, GREEN, BUTTER, RED)):
        swatch(pic, i * 4, 9 - i * 3, family, 4)
    arrow_right(pic, 1, 13, 13, DARK)
    return pic


def draw_palette_arrange(icons):
    pic = Picture()
    for j, families in enumerate(((RED, ORANGE, BUTTER), (BLUE, PLUM, GREEN), (ALU, ALU, ALU))):
        for i, family in enumerate(families):
            c = family if family is not ALU else (ALU[1], ALU[3], ALU[4])
            swatch(pic, i * 3, 1 + j * 5, c, 3)
    arrow_down(pic, 12, 1, 13, DARK)
    pic.put(11, 2, DARK); pic.put(13, 2, DARK); pic.put(10, 3, DARK); pic.put(14, 3, DARK)
    return pic


def draw_dots_arrange(icons):
    pic = Picture()
    pic.fill(0, 0, 8, 8, WHITE)
    pic.frame(0, 0, 8, 8, ALU[3])
    for (x, y, f) in ((2, 2, RED), (5, 3, BLUE), (3, 5, GREEN), (6, 6, RED)):
        pic.fill(x, y, x + 1, y + 1, f[1])
    arrow_right(pic, 9, 4, 6, DARK)
    pic.fill(8, 10, 15, 14, WHITE)
    pic.frame(8, 10, 15, 14, ALU[3])
    pic.fill(9, 11, 10, 13, RED[1]); pic.fill(11, 11, 12, 13, GREEN[1]); pic.fill(13, 11, 14, 13, BLUE[1])
    return pic


def gradient(pic, x0, y0, x1, y1, family, horizontal):
    steps = (x1 - x0) if horizontal else (y1 - y0)
    start, end = family[2], WHITE
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            k = ((x - x0) if horizontal else (y - y0)) / max(steps, 1)
            pic.put(x, y, tuple(round(s + (e - s) * k) for s, e in zip(start, end)))


def draw_gradation(horizontal):
    """A field shading from dark to light, with an arrow the way it shades (the arrow keeps the
    two apart where a disabled button shows only the shapes)."""
    def draw(icons):
        pic = Picture()
        if horizontal:
            gradient(pic, 0, 0, 15, 9, BLUE, True)
            pic.frame(0, 0, 15, 9, ALU[4])
            arrow_right(pic, 1, 12, 14, DARK)
        else:
            gradient(pic, 0, 0, 10, 14, BLUE, False)
            pic.frame(0, 0, 10, 14, ALU[4])
            arrow_down(pic, 13, 0, 15, DARK)
        return pic
    return draw


def draw_gradation_cells(by_row):
    def draw(icons):
        pic = Picture()
        for j in range(3):
            for i in range(3):
                k = (i if by_row else j) / 2
                c = tuple(round(s + (e - s) * k) for s, e in zip(GREEN[2], WHITE))
                x, y = 1 + i * 5, 0 + j * 5
                pic.fill(x, y, x + 3, y + 3, c)
                pic.frame(x, y, x + 3, y + 3, ALU[4])
        return pic
    return draw


def draw_verify(icons):
    pic = Picture()
    swatch_grid(pic, 0, 0, 2, 6)
    check_mark(pic, GREEN, 2, 5)
    return pic


def draw_mask_selection(icons):
    pic = Picture()
    swatch_grid(pic, 1, 0, 3, 4)
    for y in range(5, 15):
        for x in range(6, 16):
            if (x + y) % 2 == 0:
                pic.put(x, y, DARK)
    return pic


def draw_invert(columns):
    def draw(icons):
        pic = Picture()
        families = (RED, BUTTER, BLUE)
        for k, family in enumerate(families):
            if columns:
                swatch(pic, 1 + k * 5, 0, family, 4)
                swatch(pic, 1 + (2 - k) * 5, 10, family, 4)
            else:
                swatch(pic, 0, k * 5, family, 4)
                swatch(pic, 11, (2 - k) * 5, family, 4)
        if columns:
            pic.hline(2, 13, 7, DARK)
            for k in (1, 2):
                pic.put(2 + k, 7 - k, DARK); pic.put(2 + k, 7 + k, DARK)
                pic.put(13 - k, 7 - k, DARK); pic.put(13 - k, 7 + k, DARK)
        else:
            pic.vline(7, 1, 13, DARK)
            for k in (1, 2):
                pic.put(7 - k, 1 + k, DARK); pic.put(7 + k, 1 + k, DARK)
                pic.put(7 - k, 13 - k, DARK); pic.put(7 + k, 13 - k, DARK)
        return pic
    return draw


def draw_edit_panel(icons):
    pic = Picture()
    page(pic, 0, 0, 15, 13)
    for k, family in enumerate((RED, GREEN, BLUE)):
        y = 3 + k * 4
        pic.hline(2, 13, y, ALU[3])
        knob = (9, 5, 11)[k]
        pic.fill(knob - 1, y - 1, knob + 1, y + 1, family[1])
        pic.frame(knob - 1, y - 1, knob + 1, y + 1, family[2])
    return pic


def draw_run(icons):
    """A green sign of play: the set's own play sign is a grey outline, which reads as a
    button that cannot be pressed."""
    pic = Picture()
    for y in range(2, 13):
        reach = 5 - abs(y - 7)
        pic.hline(4, 4 + 2 * reach, y, GREEN[1])
        pic.put(4 + 2 * reach, y, GREEN[2])
        if reach > 0:
            pic.put(3 + 2 * reach, y, GREEN[2])
    pic.vline(4, 2, 12, GREEN[2])
    return pic


def draw_animation_window(icons):
    """The wide button of the cell window's animation bar (64 x 15): the set's play sign
    beside a strip of film whose three frames show a ball on its way across."""
    pic = Picture([[(0, 0, 0, 0)] * 64 for _ in range(16)])
    play = icons("actions/media-playback-start")
    for y, row in enumerate(play.rows):
        for x, p in enumerate(row):
            if p[3]:
                pic.rows[y][x] = p
    pic.fill(19, 1, 62, 13, DARK)
    for x in range(20, 62, 3):
        pic.put(x, 2, WHITE)
        pic.put(x, 12, WHITE)
    for k in range(3):
        x0 = 21 + k * 14
        pic.fill(x0, 4, x0 + 11, 10, BLUE[0])
        cx = x0 + 2 + k * 3
        pic.fill(cx, 6, cx + 2, 8, ORANGE[1])
        pic.put(cx + 1, 6, BUTTER[0])
    return pic


DRAWN = {
    "save-all": draw_save_all, "select": draw_select, "pen": draw_pen, "line": draw_line,
    "box": draw_box, "solid-box": lambda icons: draw_box(icons, True), "circle": draw_circle,
    "solid-circle": lambda icons: draw_circle(icons, True), "paint": draw_paint,
    "change-palette": draw_change_palette, "rotate-free": draw_rotate_free, "hand": draw_hand,
    "rearrange": draw_rearrange, "flip-vertical": draw_flip(True), "flip-horizontal": draw_flip(False),
    "rotate-90": draw_rotate(90), "rotate-180": draw_rotate(180), "rotate-270": draw_rotate(270),
    "bit-change": draw_bit_change, "dropper": draw_dropper, "snap-grid": draw_snap_grid,
    "character-select": draw_character_select, "grid": draw_grid, "tree-highlight": draw_tree_highlight,
    "filter": draw_filter, "bit-register": draw_bit_register, "apply": draw_apply, "palette": draw_palette,
    "colour-copy": draw_colour_copy, "select-line": draw_select_line, "colour-combine": draw_colour_combine,
    "colour-replace": draw_colour_replace, "colour-arrange": draw_colour_arrange,
    "palette-arrange": draw_palette_arrange, "dots-arrange": draw_dots_arrange,
    "gradation-horz": draw_gradation(True), "gradation-vert": draw_gradation(False),
    "gradation-row": draw_gradation_cells(True), "gradation-column": draw_gradation_cells(False),
    "verify": draw_verify, "mask-selection": draw_mask_selection, "invert-columns": draw_invert(True),
    "invert-lines": draw_invert(False), "edit-panel": draw_edit_panel, "run": draw_run,
    "animation-window": draw_animation_window,
}


# Larger letters for the zoom factors (4 x 7), each unlike the others in several pixels so
# that 5 and 6 or 8 and 9 read apart on a 16-pixel button.
ZOOM_DIGITS = {
    "0": (".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."),
    "1": ("..#.", ".##.", "..#.", "..#.", "..#.", "..#.", ".###"),
    "2": (".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"),
    "3": ("###.", "...#", "...#", ".##.", "...#", "...#", "###."),
    "4": ("..#.", ".##.", "#.#.", "#.#.", "####", "..#.", "..#."),
    "5": ("####", "#...", "###.", "...#", "...#", "#..#", ".##."),
    "6": ("..##", ".#..", "#...", "###.", "#..#", "#..#", ".##."),
    "7": ("####", "...#", "..#.", "..#.", ".#..", ".#..", ".#.."),
    "8": (".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."),
    "9": (".##.", "#..#", "#..#", ".###", "...#", "..#.", ".#.."),
}


def draw_zoom(icons, factor):
    """The set's magnifier with the factor written over its lower left on a white ground."""
    pic = Picture([row[:] for row in icons("actions/system-search").rows])
    text = str(factor)
    x = 0 if len(text) == 2 else 2
    pic.fill(x, 6, x + len(text) * 5, 14, WHITE)
    for i, ch in enumerate(text):
        pic.shape(ZOOM_DIGITS[ch], x + 1 + i * 5, 7, {"#": BLUE[2]})
    return pic


# ---- the table and the bars' layouts

def read_table(path):
    bars, current = [], None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "bar":
                if len(words) != 3:
                    fail("%s:%d: a bar line names the picture file and its transparent colour" % (path, number))
                mask = tuple(int(v) for v in words[2].split(","))
                current = (words[1], mask, [])
                bars.append(current)
            elif current is None or len(words) < 2:
                fail("%s:%d: a button line needs a bar line above it and a picture" % (path, number))
            else:
                current[2].append((words[0], words[1]))
    return bars


def read_layouts(rc_folder):
    """{picture file: [button commands as written, separators left out]} of the English .rc files."""
    layouts = {}
    for name in sorted(os.listdir(rc_folder)):
        if not name.endswith(".en-US.rc"):
            continue
        with open(os.path.join(rc_folder, name), encoding="utf-8", errors="replace") as f:
            text = re.sub(r"//[^\n]*", "", f.read())
        buttons = {}
        for ident, body in re.findall(r"(\w+)\s+BARLAYOUT\s+BEGIN(.*?)END", text, re.S):
            words = [w.strip() for w in body.replace("\n", " ").split(",") if w.strip()]
            buttons[ident] = [w for w in words[4:] if w != "0"]
        for ident, file in re.findall(r'(\w+)\s+BITMAP\s+"([^"]+)"', text):
            if ident in buttons:
                layouts[file] = buttons[ident]
    return layouts


def to_button(pic, mask):
    """The 16 x 15 button picture on the bar's transparent colour: the set's half-clear edges
    are laid on the bars' face, and no drawn colour may be the transparent one."""
    rows = pic.rows
    if len(rows) == 16:
        # The set's icons are 16 high: leave out an empty row, else the bottom one.
        empty = [y for y in (15, 0) if all(p[3] == 0 for p in rows[y])]
        drop = empty[0] if empty else 15
        rows = [row for y, row in enumerate(rows) if y != drop]
    out = []
    for row in rows:
        line = []
        for r, g, b, a in row:
            if a < 96:
                line.append(mask)
                continue
            colour = tuple((c * a + f * (255 - a)) // 255 for c, f in zip((r, g, b), FACE))
            if colour == mask:
                colour = (colour[0], colour[1] ^ 1, colour[2])
            line.append(colour)
        out.append(line)
    return out


def write_bmp(path, pictures):
    width = sum(len(pic[0]) for pic in pictures)
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(H - 1, -1, -1):
        line = bytearray()
        for pic in pictures:
            for r, g, b in pic[y]:
                line += bytes((b, g, r))
        data += line + b"\0" * (stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    temporary = path + ".tmp"
    with open(temporary, "wb") as f:
        f.write(header + info + data)
    os.replace(temporary, path)


def main():
    if len(sys.argv) != 5:
        fail("usage: toolbar-bitmaps.py <table> <rc folder> <icon set folder> <output folder>")
    table, rc_folder, set_folder, out_folder = sys.argv[1:]
    cache = {}

    def icons(name):
        if name not in cache:
            path = os.path.join(set_folder, name + ".png")
            if not os.path.exists(path):
                fail("the icon %s is missing: install the package tango-icon-theme" % path)
            cache[name] = Picture(read_png(path))
        return Picture([row[:] for row in cache[name].rows])

    layouts = read_layouts(rc_folder)
    os.makedirs(out_folder, exist_ok=True)
    for file, mask, buttons in read_table(table):
        commands = [command for command, _ in buttons]
        if layouts.get(file) != commands:
            fail("the buttons of %s in %s (%s) differ from its layout (%s)" %
                 (file, table, " ".join(commands), " ".join(layouts.get(file, ["none"]))))
        pictures = []
        for command, source in buttons:
            kind, _, name = source.partition(":")
            if kind == "set":
                pic = icons(name)
            elif kind == "drawn" and name in DRAWN:
                pic = DRAWN[name](icons)
            elif kind == "zoom" and name.isdigit():
                pic = draw_zoom(icons, int(name))
            else:
                fail("%s: the picture %s of %s is unknown" % (file, source, command))
            pictures.append(to_button(pic, mask))
        write_bmp(os.path.join(out_folder, file), pictures)
    missing = set(layouts) - {file for file, _, _ in read_table(table)}
    if missing:
        fail("these bars have no pictures in %s: %s" % (table, " ".join(sorted(missing))))


if __name__ == "__main__":
    main()
