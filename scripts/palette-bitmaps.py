#!/usr/bin/env python3
"""Draws the colour palette windows' tool-bar button images (16 x 15 each, side by side)
into res/PaletteDocBar.bmp (the list's place, up, down, save, close),
res/PaletteEditBar.bmp (the edit modes, arranging, gradations, verifying),
res/PaletteFlipBar.bmp (mask selection, flip columns, flip lines) and
res/PalettePanelBar.bmp (edit panel, the other window). The background is the mask colour
RGB(192, 192, 192), which the bars show as transparent. Run it again after changing a bar's
buttons; the images are committed."""
import os
import struct

MASK = (192, 192, 192)
W, H = 16, 15
DARK = (0, 0, 0)
BLUE = (0, 0, 160)

def blank():
    return [[MASK] * W for _ in range(H)]

def arrow(up):
    px = blank()
    for k in range(6):
        y = 3 + k if up else 11 - k
        for x in range(7 - k, 9 + k):
            px[y][x] = BLUE
    for y in (range(9, 13) if up else range(2, 6)):
        for x in range(6, 10):
            px[y][x] = BLUE
    return px

def disk():
    px = blank()
    for y in range(2, 14):
        for x in range(2, 14):
            px[y][x] = DARK if x in (2, 13) or y in (2, 13) else BLUE
    for y in range(3, 7):
        for x in range(5, 11):
            px[y][x] = (255, 255, 255)
    return px

def cross():
    px = blank()
    for k in range(3, 12):
        for d in (0, 1):
            px[k][k + d - 1] = DARK
            px[k][14 - k + d - 1] = DARK
    return px

def panel():
    px = blank()
    colours = [(255, 0, 0), (0, 192, 0), (0, 0, 255)]
    for i, c in enumerate(colours):
        y = 3 + i * 4
        for x in range(2, 14):
            px[y][x] = c
            px[y + 1][x] = c
        px[y + 2][4 + 3 * i] = DARK
    return px

def windows():
    px = blank()
    for (ox, oy) in ((1, 1), (6, 5)):
        for y in range(oy, oy + 9):
            for x in range(ox, ox + 9):
                edge = x in (ox, ox + 8) or y in (oy, oy + 8) or y == oy + 1
                px[y][x] = BLUE if edge else (255, 255, 255)
    return px

RED = (255, 0, 0)
GREEN = (0, 160, 0)
WHITE = (255, 255, 255)

def cells(marks):
    """A 3 x 3 grid of colour cells; marks maps (column, row) to a fill colour."""
    px = blank()
    for r in range(3):
        for c in range(3):
            fill = marks.get((c, r), WHITE)
            for y in range(2 + 4 * r, 6 + 4 * r):
                for x in range(2 + 4 * c, 6 + 4 * c):
                    edge = x in (2 + 4 * c, 5 + 4 * c) or y in (2 + 4 * r, 5 + 4 * r)
                    px[y][x] = DARK if edge else fill
    return px

def copy_mode():
    return cells({(0, 0): RED, (2, 2): RED})

def line_mode():
    return cells({(0, 1): BLUE, (1, 1): BLUE, (2, 1): BLUE})

def combine_mode():
    return cells({(0, 0): RED, (1, 1): (160, 0, 160), (2, 2): BLUE})

def replace_mode():
    return cells({(0, 0): RED, (2, 0): BLUE, (0, 2): BLUE, (2, 2): RED})

def arrange_colors():
    return cells({(0, 0): RED, (1, 0): GREEN, (2, 0): BLUE})

def arrange_palettes():
    px = blank()
    for i, c in enumerate((RED, GREEN, BLUE)):
        for y in range(2 + 4 * i, 5 + 4 * i):
            for x in range(2, 14):
                px[y][x] = c
    return px

def dots():
    px = blank()
    for y in range(2, 14, 3):
        for x in range(2, 14, 3):
            px[y][x] = DARK
            px[y][x + 1] = DARK
    return px

def ramp(horizontal, by_cells):
    px = blank()
    for y in range(2, 14):
        for x in range(2, 14):
            k = (x if horizontal else y) - 2
            if by_cells:
                k = k // 4 * 4
            v = 255 * k // 11
            px[y][x] = (v, v, 255)
    return px

def verify():
    px = blank()
    for y in range(3, 13):
        for x in range(3, 13):
            px[y][x] = DARK if (x + y) % 2 else (255, 255, 0)
    return px

def mask():
    px = cells({(1, 1): (160, 160, 160)})
    for k in range(4):
        px[7 + k][4 + k] = RED
        px[10 - k][8 + k] = RED
    return px

def flip(columns):
    px = blank()
    for k in range(12):
        a = 2 + k
        for d in range(-1, 2):
            if columns:
                px[7 + d][a] = BLUE if k < 6 else RED
            else:
                px[a][7 + d] = BLUE if k < 6 else RED
    for k in range(3):
        for d in range(-k, k + 1):
            if columns:
                px[7 + d][2 + k] = DARK
                px[7 + d][13 - k] = DARK
            else:
                px[2 + k][7 + d] = DARK
                px[13 - k][7 + d] = DARK
    return px

def write(path, images):
    width = W * len(images)
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(H - 1, -1, -1):
        line = bytearray()
        for image in images:
            for x in range(W):
                r, g, b = image[y][x]
                line += bytes((b, g, r))
        line += b"\0" * (row - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
write(os.path.join(root, "PaletteDocBar.bmp"), [blank(), arrow(True), arrow(False), disk(), cross()])
write(os.path.join(root, "PaletteEditBar.bmp"),
      [copy_mode(), line_mode(), combine_mode(), replace_mode(), arrange_colors(),
       arrange_palettes(), dots(), ramp(True, False), ramp(False, False), ramp(False, True),
       ramp(True, True), verify()])
write(os.path.join(root, "PaletteFlipBar.bmp"), [mask(), flip(True), flip(False)])
write(os.path.join(root, "PalettePanelBar.bmp"), [panel(), windows()])
