#!/usr/bin/env python3
"""Draws the main frame's tool-bar button images (16 x 15 each, side by side) into
res/MainFrameStandard.bmp, res/MainFrameDraw.bmp and res/MainFrameZoom.bmp.
The background is the mask colour RGB(0, 128, 0); each button gets a simple glyph of its own.
Run it again after changing a bar's buttons; the images are committed."""
import os
import struct

MASK = (0, 128, 0)
W, H = 16, 15

def glyph(index, kind):
    px = [[MASK] * W for _ in range(H)]
    palette = [(0, 0, 128), (128, 0, 0), (0, 0, 0), (128, 0, 128), (0, 128, 128),
               (128, 128, 0), (64, 64, 64), (192, 0, 0), (0, 0, 192)]
    color = palette[index % len(palette)]
    def put(x, y, c=color):
        if 0 <= x < W and 0 <= y < H:
            px[y][x] = c
    if kind == "zoom":
        # A magnifier with as many dots as the factor (up to 16).
        for y in range(2, 10):
            for x in range(2, 10):
                d = (x - 5.5) ** 2 + (y - 5.5) ** 2
                if 9 <= d <= 16:
                    put(x, y, (0, 0, 0))
        for k in range(5):
            put(9 + k, 9 + k, (0, 0, 0)); put(10 + k, 9 + k, (0, 0, 0))
        for n in range(index + 1):
            put(n % 8 * 2, 14 - n // 8, (255, 255, 255))
        return px
    shape = index % 6
    for y in range(1, 14):
        for x in range(1, 15):
            edge = x in (1, 14) or y in (1, 13)
            if shape == 0 and edge:
                put(x, y)
            elif shape == 1 and abs(x - 7.5) + abs(y - 7) <= 6:
                put(x, y)
            elif shape == 2 and ((x - 7.5) ** 2 + (y - 7) ** 2) <= 36:
                put(x, y, (255, 255, 255) if (x + y) % 3 == 0 else color)
            elif shape == 3 and (x == y or x + y == 14):
                put(x, y)
            elif shape == 4 and (edge or x == 7 or y == 7):
                put(x, y)
            elif shape == 5 and y >= 14 - x:
                put(x, y)
    # A mark per index so that no two buttons of a bar look the same.
    for b in range(5):
        if index >> b & 1:
            put(2 + b * 2, 11, (255, 255, 0))
    return px

def write(path, count, kind):
    width = W * count
    row = (width * 3 + 3) & ~3
    data = bytearray()
    images = [glyph(i, kind) for i in range(count)]
    for y in range(H - 1, -1, -1):
        line = bytearray()
        for i in range(count):
            for x in range(W):
                r, g, b = images[i][y][x]
                line += bytes((b, g, r))
        line += b"\0" * (row - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
write(os.path.join(root, "MainFrameStandard.bmp"), 11, "plain")
write(os.path.join(root, "MainFrameDraw.bmp"), 23, "plain")
write(os.path.join(root, "MainFrameZoom.bmp"), 16, "zoom")
